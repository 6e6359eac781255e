// The order editor's record: the write rules of its properties, its defaults,
// the key names and texts of its enumerations, and what its constructor builds
// (tables, pickers, column sets, reactions to its tables).
#include "../network/networkfixture.h"
#include "core/settings/configurationmanager.h"
#include "gui/tools/quickbooks/iqbprocessor.h"
#include "gui/tools/quickbooks/qbinvoicesprocessor.h"
#include "gui/models/comments/commentsallertpopuphelper.h"
#include "gui/models/edit/editfieldsmodel.h"
#include "gui/models/edit/edittabsmodel.h"
#include "gui/models/orders/macropointordermodel.h"
#include "gui/models/orders/movementshttptablemodel.h"
#include "gui/models/orders/orderstophttptablemodel.h"
#include "gui/models/orders/orderfileslisthttpmodel.h"
#include "gui/models/orders/ordermodel.h"
#include "gui/models/orders/orderslistmodel.h"
#include "gui/models/pickers/comboboxlistmodel.h"
#include "gui/models/pickers/searchmulticomboboxmodel.h"
#include "gui/models/tenders/rejecttenderlistmodel.h"
#include "gui/models/tables/columnsmodel.h"
#include "gui/models/tables/sqltablecolumn.h"
#include "gui/models/tables/httptablelistmodel.h"
#include "gui/models/tables/tablemodel.h"
#include "temporaryhome.h"
#include "testwaits.h"

#include <QAbstractItemModelTester>
#include <QMetaEnum>
#include <QMetaType>
#include <QSignalSpy>
#include <QPointer>
#include <QUrlQuery>
#include <QTest>

#include <algorithm>
#include <functional>
#include <memory>

#include <cmath>
#include <limits>

// Test data columns travel through Qt's meta-type system. Declaring this function type to it lets
// ordersListItems_data hand each row a function that sets up the list, which ordersListItems then
// fetches and runs.
Q_DECLARE_METATYPE(std::function<void(OrdersListModel &)>)

class TestOrderModel : public QObject
{
    Q_OBJECT

    std::unique_ptr<TemporaryHome> home;
    // Members are destroyed in reverse order of declaration, so the server goes before the
    // temporary home. Keep this order, so that nothing of the server outlives the directory set up
    // before it.
    std::unique_ptr<StandInServer> server;

    // The requests of one kind the editor sent since the journal was cleared.
    QJsonArray sent(const QString &pathPart) const { return server->journal(pathPart, "GET"); }
    // The GET requests of exactly this path (no sub-paths, no longer ids).
    QJsonArray sentTo(const QString &path) const
    {
        // sent() matches by a part of the path, so asking it for "orders/3" also brings
        // "orders/3/counters". This second pass keeps the entries that end in the wanted path,
        // which lets a test count the requests for the order itself.
        QJsonArray exact;
        for (const QJsonValue &entry : sent(path)) {
            const QString requested = entry.toObject().value("path").toString();
            // The slash in front of the path makes the match begin at a whole segment. Whatever
            // comes before that slash is accepted, while a longer first segment that merely ends
            // in the same letters is not.
            if (requested == path || requested.endsWith(QLatin1Char('/') + path))
                exact.append(entry);
        }
        // The entries stay in journal order, so first() on the result is the earliest matching
        // request.
        return exact;
    }

private slots:
    // Qt Test finds these slots by name. initTestCase runs once before the others, and a slot with
    // the suffix _data fills the table for the test of the same name. The tests run in the order
    // declared here, against one shared server.
    void initTestCase();
    void writeRules_data();
    void writeRules();
    void trackingMessages_data();
    void trackingMessages();
    void bindableWriteDropsTheBinding_data();
    void bindableWriteDropsTheBinding();
    void defaults_data();
    void defaults();
    void keysAndTexts_data();
    void keysAndTexts();
    void statusKeyInAFieldMap();
    void ownedObjects_data();
    void ownedObjects();
    void pickers_data();
    void pickers();
    void columnSets_data();
    void columnSets();
    void stopsLoadReactions();
    void commentAlertPassesOn();
    void fieldsAndTabs_data();
    void fieldsAndTabs();
    void childPaths_data();
    void childPaths();
    void counters_data();
    void counters();
    void badIdsSendNothing_data();
    void badIdsSendNothing();
    void iftaFill();
    void orderEvents_data();
    void orderEvents();
    void ordersListItems_data();
    void ordersListItems();
    void documentUploadApproval_data();
    void documentUploadApproval();
    void movementsReset_data();
    void movementsReset();
    void movementIdsDecideTheRoute();
    void mainGroups_data();
    void mainGroups();
    void afterLoadReadsTheTables();
    void accountingActionsRunTheExport_data();
    void accountingActionsRunTheExport();
    void tonuFormWrites_data();
    void tonuFormWrites();
    void distanceRequests_data();
    void distanceRequests();
    void distanceKeepsTheLatestReply();
    void accessorialAndBidCounts_data();
    void accessorialAndBidCounts();
    void accountingFollowUp();
    void loadShowsTheOrder_data();
    void loadShowsTheOrder();
    void loadedForSaving_data();
    void loadedForSaving();
    void macropointForm();
    void rejectionQueue();
};

// The home is made first, then the server, and the client is prepared last because it is given the
// running server. When a check fails here, Qt Test runs none of the test functions, so no test
// meets a client without a server.
void TestOrderModel::initTestCase()
{
    home = std::make_unique<TemporaryHome>();
    server = std::make_unique<StandInServer>();
    QVERIFY2(server->isRunning(), qPrintable(server->errorString()));
    prepareClientFor(*server);
}

namespace {

// NaN is unequal to itself, so a plain comparison can't confirm that it was stored. The value
// serves the row that writes NaN over NaN, and sameValue compares it.
const double kNaN = std::numeric_limits<double>::quiet_NaN();

// Whether the editor would save: EditModel asks its virtual isLoaded.
bool countsAsLoaded(OrderModel &model)
{
    // The method is called by its name through the meta-object, so the name and the bool return
    // type must match the declaration or the assertion stops the test. The answer starts as false,
    // so an unanswered question reads as not loaded.
    bool loaded = false;
    const bool asked = QMetaObject::invokeMethod(&model, "isLoaded", Q_RETURN_ARG(bool, loaded));
    Q_ASSERT(asked);
    return loaded;
}

// Compares the value read back with the expected one in writeRules. It differs from QVariant's own
// comparison in one case, two doubles that are both NaN.
bool sameValue(const QVariant &a, const QVariant &b)
{
    // Both sides must be doubles before isnan is asked. NaN against NaN gives true and NaN against
    // 12.5 gives false; with a first value such as 12.5 the test falls through to the plain
    // comparison.
    if (a.typeId() == QMetaType::Double && b.typeId() == QMetaType::Double && std::isnan(a.toDouble()))
        return std::isnan(b.toDouble());
    return a == b;
}

} // namespace

// A row is one write: an optional value written beforehand, the value under test, what must be
// stored afterwards, and how often the named signal may fire. A row with the same value before and
// after therefore tests that an equal write stays silent.
void TestOrderModel::writeRules_data()
{
    // Properties are named as text and written through the meta-object, so a row covers the
    // property declaration together with its setter and notify signal. Renaming a property breaks
    // its row at run time, not at compile time.
    QTest::addColumn<QByteArray>("property");
    QTest::addColumn<QVariant>("before");     // written first, without watching; invalid: the default
    QTest::addColumn<QVariant>("value");
    // The stored value has its own column because it can differ from the written one: ids of zero
    // are cleared, and read-only properties keep what they had.
    QTest::addColumn<QVariant>("stored");
    // This is the normalized signature, without the const and reference of the declaration.
    // writeRules puts Qt's signal code in front of it.
    QTest::addColumn<QByteArray>("signal");
    QTest::addColumn<int>("emitted");

    // A fixed moment in UTC keeps the date rows independent of the time zone of the machine that
    // runs them.
    const QDateTime noon(QDate(2026, 3, 2), QTime(12, 0), Qt::UTC);
    // Plain values: a change notifies once, an equal value not at all.
    QTest::newRow("text") << QByteArray("loadNumber") << QVariant() << QVariant("LN7") << QVariant("LN7") << QByteArray("dataChanged()") << 1;
    // The first write of "LN7" happens before the spy exists, so the second one is the only write
    // watched, and it must not notify.
    QTest::newRow("text equal") << QByteArray("loadNumber") << QVariant("LN7") << QVariant("LN7") << QVariant("LN7") << QByteArray("dataChanged()") << 0;
    // Texts are compared with their case: "ab" followed by "AB" is a change, is stored as "AB" and
    // notifies once.
    QTest::newRow("text, other case") << QByteArray("seal") << QVariant("ab") << QVariant("AB") << QVariant("AB") << QByteArray("dataChanged()") << 1;
    // This property reports through the signal of a neighbour, as the two rows below do. Listeners
    // of carrierIdChanged learn of a new phone that way, so giving the phone a signal of its own
    // would leave them with a stale value.
    QTest::newRow("carrier phone names the carrier") << QByteArray("carrierPhone") << QVariant() << QVariant("555") << QVariant("555") << QByteArray("carrierIdChanged()") << 1;
    QTest::newRow("eta colour") << QByteArray("etaFreeDayColor") << QVariant() << QVariant("red") << QVariant("red") << QByteArray("etaFreeDayChanged()") << 1;
    QTest::newRow("hold reason") << QByteArray("holdReason") << QVariant() << QVariant("Weather") << QVariant("Weather") << QByteArray("holdReasonChanged()") << 1;
    QTest::newRow("start point date") << QByteArray("startPointDate") << QVariant() << QVariant(noon) << QVariant(noon) << QByteArray("startPointChanged()") << 1;
    QTest::newRow("start point date equal") << QByteArray("startPointDate") << QVariant(noon) << QVariant(noon) << QVariant(noon) << QByteArray("startPointChanged()") << 0;
    QTest::newRow("date billed") << QByteArray("dateBilled") << QVariant() << QVariant(noon) << QVariant(noon) << QByteArray("dataChanged()") << 1;
    QTest::newRow("miles") << QByteArray("emptyMiles") << QVariant() << QVariant(12.5) << QVariant(12.5) << QByteArray("milesChanged()") << 1;
    QTest::newRow("miles equal") << QByteArray("totalMiles") << QVariant(12.5) << QVariant(12.5) << QVariant(12.5) << QByteArray("milesChanged()") << 0;
    // NaN differs from itself, so the setter sees a change although the same value is written
    // again. The expected count is 1 here, against 0 for the equal 12.5 in the row above.
    QTest::newRow("NaN over NaN is a change") << QByteArray("loadedMiles") << QVariant(kNaN) << QVariant(kNaN) << QVariant(kNaN) << QByteArray("milesChanged()") << 1;
    QTest::newRow("weight") << QByteArray("weight") << QVariant() << QVariant(42000) << QVariant(42000) << QByteArray("dataChanged()") << 1;
    // The default billing method is 2, as defaults_data states, so writing 3 is a change. The next
    // row writes 3 beforehand and expects silence.
    QTest::newRow("billing method over the default") << QByteArray("billingMethod") << QVariant() << QVariant(3) << QVariant(3) << QByteArray("dataChanged()") << 1;
    QTest::newRow("billing method equal") << QByteArray("billingMethod") << QVariant(3) << QVariant(3) << QVariant(3) << QByteArray("dataChanged()") << 0;
    // The number 5 has no enumerator in Tarp, yet it is stored and notified like the others. The
    // setter doesn't check the range, so code that reads the property has to cope with such
    // values.
    QTest::newRow("tarp without enumerator") << QByteArray("tarp") << QVariant() << QVariant(5) << QVariant(5) << QByteArray("dataChanged()") << 1;
    QTest::newRow("flag") << QByteArray("ltl") << QVariant() << QVariant(true) << QVariant(true) << QByteArray("dataChanged()") << 1;
    QTest::newRow("check-in flag") << QByteArray("firstPickupCheckedIn") << QVariant() << QVariant(true) << QVariant(true) << QByteArray("stopsCheckInChanged()") << 1;
    // No value is written beforehand here; the flag starts as false, so writing false is an equal
    // write and stays silent.
    QTest::newRow("check-in flag equal") << QByteArray("checkedInAfterFirstPickup") << QVariant() << QVariant(false) << QVariant(false) << QByteArray("stopsCheckInChanged()") << 0;

    // Record ids: "0" is the empty id, yet a differing text always notifies.
    QTest::newRow("id 0 over empty") << QByteArray("driverId") << QVariant() << QVariant("0") << QVariant("") << QByteArray("dataChanged()") << 1;
    QTest::newRow("id") << QByteArray("driverId") << QVariant() << QVariant("15") << QVariant("15") << QByteArray("dataChanged()") << 1;
    QTest::newRow("id equal") << QByteArray("driverId") << QVariant("15") << QVariant("15") << QVariant("15") << QByteArray("dataChanged()") << 0;
    // Zero clears an id that was set: "15" becomes no id, and the change notifies once.
    QTest::newRow("id 0 over an id") << QByteArray("truckId") << QVariant("15") << QVariant("0") << QVariant("") << QByteArray("dataChanged()") << 1;
    // The test for zero goes by the number and not by the exact text, so "000" is cleared just as
    // "0" is.
    QTest::newRow("id 000") << QByteArray("coDriverId") << QVariant() << QVariant("000") << QVariant("") << QByteArray("dataChanged()") << 1;
    // A text that is no number isn't taken for zero. "abc" stays as written, so ids needn't be
    // numeric.
    QTest::newRow("id no number is kept") << QByteArray("trailerId") << QVariant() << QVariant("abc") << QVariant("abc") << QByteArray("dataChanged()") << 1;
    QTest::newRow("id empty over an id") << QByteArray("dispatcher") << QVariant("3") << QVariant("") << QVariant("") << QByteArray("dataChanged()") << 1;
    QTest::newRow("start point location") << QByteArray("startPointLocationId") << QVariant() << QVariant("8") << QVariant("8") << QByteArray("startPointChanged()") << 1;
    // The main group follows the same rule for zero as the record ids. mainGroups relies on this
    // when it starts from "0" and expects no further change.
    QTest::newRow("main group 0") << QByteArray("mainGroup") << QVariant("4") << QVariant("0") << QVariant("") << QByteArray("mainGroupChanged()") << 1;

    // The model's own setters store and notify.
    QTest::newRow("status") << QByteArray("status") << QVariant() << QVariant(2) << QVariant(2) << QByteArray("statusChanged()") << 1;
    QTest::newRow("status equal") << QByteArray("status") << QVariant(2) << QVariant(2) << QVariant(2) << QByteArray("statusChanged()") << 0;
    QTest::newRow("type") << QByteArray("type") << QVariant() << QVariant(2) << QVariant(2) << QByteArray("typeChanged()") << 1;
    QTest::newRow("pickup phone") << QByteArray("pickupPhone") << QVariant() << QVariant("1") << QVariant("1") << QByteArray("pickupPhoneChanged()") << 1;
    QTest::newRow("carrier") << QByteArray("carrierId") << QVariant() << QVariant("9") << QVariant("9") << QByteArray("carrierIdChanged()") << 1;
    QTest::newRow("accessorial") << QByteArray("accessorial") << QVariant() << QVariant(75.0) << QVariant(75.0) << QByteArray("accessorialFeesChanged()") << 1;
    // stopsLoaded starts as true, so false is the value that shows a change here.
    QTest::newRow("stops loaded off") << QByteArray("stopsLoaded") << QVariant() << QVariant(false) << QVariant(false) << QByteArray("stopsLoadedChanged()") << 1;
    // The action flags start as true. Writing true to a new model is therefore an equal write,
    // which must not make the buttons update.
    QTest::newRow("action flag equal") << QByteArray("voidButtonEnabled") << QVariant() << QVariant(true) << QVariant(true) << QByteArray("voidButtonEnabledChanged()") << 0;

    // Bindable flags.
    QTest::newRow("tonu") << QByteArray("tonu") << QVariant() << QVariant(true) << QVariant(true) << QByteArray("tonuChanged()") << 1;
    // With tonu already true, a second true stays silent: the bindable flags follow the same rule
    // as the plain values.
    QTest::newRow("tonu equal") << QByteArray("tonu") << QVariant(true) << QVariant(true) << QVariant(true) << QByteArray("tonuChanged()") << 0;
    QTest::newRow("wait for file") << QByteArray("waitForFile") << QVariant() << QVariant(true) << QVariant(true) << QByteArray("waitForFileChanged()") << 1;

    // Read-only values refuse writes.
    QTest::newRow("read-only count") << QByteArray("unapprovedBidsCount") << QVariant() << QVariant(5) << QVariant(0) << QByteArray("unapprovedBidsCountChanged()") << 0;
    // The flag starts as true, so a write of false that got through would show in the stored value
    // as well as in the signal count.
    QTest::newRow("read-only flag") << QByteArray("deleteEmptyMoveEnabled") << QVariant() << QVariant(false) << QVariant(true) << QByteArray("deleteEmptyMoveEnabledChanged()") << 0;
    // trackingChanged is overloaded, so the signature names the variant that carries the text.
    QTest::newRow("read-only text") << QByteArray("trackingLink") << QVariant() << QVariant("x") << QVariant("") << QByteArray("trackingChanged(QString)") << 0;
}

void TestOrderModel::writeRules()
{
    // The steps below run once per row, with a new model each time, so the rows don't depend on
    // their order and a value written in one can't be the starting value of another.
    QFETCH(QByteArray, property);
    QFETCH(QVariant, before);
    QFETCH(QVariant, value);
    QFETCH(QVariant, stored);
    QFETCH(QByteArray, signal);
    QFETCH(int, emitted);

    OrderModel model;
    if (before.isValid())
        QVERIFY(model.setProperty(property, before));
    // The digit 2 is the code that Qt's SIGNAL macro puts in front of a signature, and the spy
    // expects it in a signature given as text. An unknown signal leaves the spy invalid, which the
    // next line catches; otherwise a misspelt name would pass the rows that expect 0.
    QSignalSpy spy(&model, QByteArray("2" + signal).constData());
    QVERIFY(spy.isValid());
    // The result of the write isn't checked because the read-only rows are refused here. What
    // counts for them is the silence and the old value that is read back.
    model.setProperty(property, value);
    QCOMPARE(spy.count(), emitted);
    // An enumeration property reads back as its own type, while the rows hold plain numbers. It is
    // turned into an int first, so that for instance a status compares equal to 2.
    QVariant read = model.property(property);
    if (read.metaType().flags() & QMetaType::IsEnumeration)
        read = read.toInt();
    QVERIFY2(sameValue(read, stored), qPrintable(read.toString()));
}

// The three tracking properties share one signal with a text argument. The start and end times
// report without a text, and the truck location sends its id along.
void TestOrderModel::trackingMessages_data()
{
    QTest::addColumn<QByteArray>("property");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("message");

    QTest::newRow("start") << QByteArray("startTracking") << QVariant(QDateTime(QDate(2026, 3, 2), QTime(8, 0), Qt::UTC)) << "";
    QTest::newRow("end") << QByteArray("endTracking") << QVariant(QDateTime(QDate(2026, 3, 3), QTime(8, 0), Qt::UTC)) << "";
    QTest::newRow("truck location") << QByteArray("truckEldId") << QVariant("ELD-77") << "ELD-77";
}

void TestOrderModel::trackingMessages()
{
    // The property is written twice with the same value: the first write must report once with the
    // right text, the second must add nothing.
    QFETCH(QByteArray, property);
    QFETCH(QVariant, value);
    QFETCH(QString, message);

    OrderModel model;
    // qOverload picks the variant with the text argument. The bare name would be ambiguous, since
    // the signal is overloaded.
    QSignalSpy withMessage(&model, qOverload<const QString &>(&OrderModel::trackingChanged));
    QVERIFY(model.setProperty(property, value));
    QCOMPARE(withMessage.count(), 1);
    QCOMPARE(withMessage.first().first().toString(), message);
    // This asks for more than an empty text: when there is no message the argument must be a null
    // QString. For "ELD-77" both sides are false, so the check holds there too.
    QVERIFY(withMessage.first().first().toString().isNull() == message.isEmpty());
    // The repeated write is equal to the stored value, so the count must stay at 1.
    model.setProperty(property, value);
    QCOMPARE(withMessage.count(), 1);
}

// A property driven by a binding must become a plain value as soon as somebody writes it, whether
// or not the written value differs from the bound one.
void TestOrderModel::bindableWriteDropsTheBinding_data()
{
    QTest::addColumn<QByteArray>("property");
    QTest::addColumn<bool>("written");

    QTest::newRow("tonu, other value") << QByteArray("tonu") << false;
    // The binding already yields true and true is written. A setter that returns early on an equal
    // value without removing the binding would fail this row.
    QTest::newRow("tonu, same value") << QByteArray("tonu") << true;
    QTest::newRow("wait for file") << QByteArray("waitForFile") << false;
}

void TestOrderModel::bindableWriteDropsTheBinding()
{
    QFETCH(QByteArray, property);
    QFETCH(bool, written);

    OrderModel model;
    // The bindable is fetched through the meta-object, so the row also proves that the property is
    // declared as bindable, not merely that the class offers an accessor.
    const QMetaProperty meta = model.metaObject()->property(model.metaObject()->indexOfProperty(property));
    QVERIFY(meta.isBindable());
    QUntypedBindable bindable = meta.bindable(&model);
    QProperty<bool> source(true);
    // The source starts as true, so the property must read true straight after the binding is set,
    // although its own default is false.
    QVERIFY(bindable.setBinding(Qt::makePropertyBinding(source)));
    QCOMPARE(model.property(property).toBool(), true);

    // An observer of the property sees the write.
    QProperty<bool> observer;
    // Reading the bindable inside this binding makes the observer depend on the property. It is
    // evaluated again when the property changes, which shows that a write reaches other bindings
    // as well as the changed signals.
    observer.setBinding([&] { return QBindable<bool>(bindable).value(); });
    QVERIFY(observer.value());
    model.setProperty(property, written);
    // This must hold after writes of equal and of differing values alike. A binding left in place
    // could later overwrite what was written.
    QVERIFY(!bindable.hasBinding());
    QCOMPARE(observer.value(), written);
    // The source no longer drives the property.
    source = !written;
    // In the equal-value row the source has just gone from true to false, and a binding still
    // alive would pull the property along. In the other rows the source is true while the property
    // must keep reading false.
    QCOMPARE(model.property(property).toBool(), written);
}

// The values of an order editor before anything is loaded or written. writeRules_data builds on
// several of them, so a changed default here can turn a row there from a change into an equal
// write.
void TestOrderModel::defaults_data()
{
    QTest::addColumn<QByteArray>("property");
    QTest::addColumn<QVariant>("value");

    QTest::newRow("status") << QByteArray("status") << QVariant(0);
    QTest::newRow("status text") << QByteArray("statusDisplayText") << QVariant("Unassigned");
    // Not every choice starts at 0, the blank entry of the pickers. The type starts at 1
    // (General), the billing method at 2 (Collect) and the billing type at 1 (Factoring).
    QTest::newRow("type") << QByteArray("type") << QVariant(1);
    QTest::newRow("billing method") << QByteArray("billingMethod") << QVariant(2);
    QTest::newRow("billing type") << QByteArray("billingType") << QVariant(1);
    QTest::newRow("tarp") << QByteArray("tarp") << QVariant(0);
    QTest::newRow("hazmat") << QByteArray("hazMatType") << QVariant(0);
    QTest::newRow("driver id") << QByteArray("driverId") << QVariant("");
    QTest::newRow("rate") << QByteArray("rate") << QVariant(0.0);
    // An invalid QDate stands for no date. It must come back as a QDate and not as an invalid
    // QVariant, which the test would refuse.
    QTest::newRow("eta") << QByteArray("etaFreeDay") << QVariant(QDate());
    // The name of the property serves as the row name too, so a failing default is reported by its
    // property. A new flag has to go into one of these two lists, according to its starting value.
    for (const char *on : {"approveBidsEnabled", "rejectBidsEnabled", "generateRCEnabled", "generateBOLEnabled",
                           "holdButtonEnabled", "completeButtonEnabled", "invoiceButtonEnabled", "clearButtonEnabled",
                           "rollBackButtonEnabled", "voidButtonEnabled", "connectDisconnectButtonEnabled",
                           "dispatchStopButtonEnabled", "stopsLoaded", "needRefreshRoute", "deleteEmptyMoveEnabled",
                           "dispatchEnabled"})
        QTest::newRow(on) << QByteArray(on) << QVariant(true);
    for (const char *off : {"updateFileEnabled", "ltl", "tonu", "hold", "tenderRejected", "loadingInfoTable", "waitForFile",
                            "needUpdateTargetCost", "needUpdatePickupDeliveryInfo", "dispatched", "powerOnly"})
        QTest::newRow(off) << QByteArray(off) << QVariant(false);
}

void TestOrderModel::defaults()
{
    QFETCH(QByteArray, property);
    QFETCH(QVariant, value);

    OrderModel model;
    QVariant read = model.property(property);
    // Reading an unknown property yields an invalid QVariant. Checking that first tells a misspelt
    // or removed property from a wrong default, and the message names it.
    QVERIFY2(read.isValid(), property.constData());
    if (read.metaType().flags() & QMetaType::IsEnumeration)
        read = read.toInt();
    QCOMPARE(read, value);
}

// An enumeration value has two names: the key, which is the enumerator's identifier, and the text
// shown to the user. The rows take values where the two differ, along with the ends of the ranges
// and numbers that have no enumerator.
void TestOrderModel::keysAndTexts_data()
{
    QTest::addColumn<QByteArray>("enumeration");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("key");     // empty: the value has no key name
    QTest::addColumn<QString>("text");

    QTest::newRow("status") << QByteArray("Status") << 2 << "InProgress" << "In Progress";
    QTest::newRow("status 0 has a text") << QByteArray("Status") << 0 << "Unassigned" << "Unassigned";
    QTest::newRow("status, last") << QByteArray("Status") << 11 << "Paid" << "Paid";
    // The last status is 11, so 12 is the first number beyond it. It must yield neither a key nor
    // a text, and must not fail in any other way.
    QTest::newRow("status outside") << QByteArray("Status") << 12 << "" << "";
    // Zero differs between the enumerations. In Type it has the key None but no text to show,
    // while in Status it is the real state Unassigned with both.
    QTest::newRow("type 0") << QByteArray("Type") << 0 << "None" << "";
    QTest::newRow("type") << QByteArray("Type") << 2 << "Suborder" << "Suborder";
    QTest::newRow("billing method") << QByteArray("BillingMethod") << 3 << "COD" << "COD";
    QTest::newRow("billing type") << QByteArray("BillingType") << 2 << "Direct" << "Direct";
    QTest::newRow("tarp") << QByteArray("Tarp") << 4 << "Tarp4" << "4 ft Tarp";
    // The tarp numbers have gaps: 4 has an enumerator and 5 has none, so being between the
    // smallest and the largest value doesn't make a number valid.
    QTest::newRow("tarp without enumerator") << QByteArray("Tarp") << 5 << "" << "";
    QTest::newRow("temperature range") << QByteArray("TemperatureRangeType") << 1 << "CycleT" << "Cycle T";
    QTest::newRow("hazmat") << QByteArray("HazMatType") << 7 << "HarmfulToWater" << "Harmful To Water";
    QTest::newRow("hazmat 0") << QByteArray("HazMatType") << 0 << "None" << "";
    QTest::newRow("history, first") << QByteArray("HistoryAction") << 1 << "PreAssign" << "Preassign";
    // The text can't be derived from the key by inserting spaces. "QB" is shown as "QuickBooks",
    // and further down "Rate" is shown as "Order Rate".
    QTest::newRow("history QuickBooks") << QByteArray("HistoryAction") << 21 << "QB" << "QuickBooks";
    QTest::newRow("history rate") << QByteArray("HistoryAction") << 28 << "Rate" << "Order Rate";
    QTest::newRow("history, last") << QByteArray("HistoryAction") << 34 << "CheckInCheckOut" << "Check-In/Check-Out";
    QTest::newRow("history 0") << QByteArray("HistoryAction") << 0 << "" << "";
}

void TestOrderModel::keysAndTexts()
{
    QFETCH(QByteArray, enumeration);
    QFETCH(int, value);
    QFETCH(QString, key);
    QFETCH(QString, text);

    OrderModel model;   // registers the meta-types
    // The enumeration must be known to the meta-type system under its qualified name. The lookup
    // comes after the model is constructed, since construction registers the types.
    QVERIFY(QMetaType::fromName("OrderModel::" + enumeration).isValid());
    const QMetaEnum meta = OrderModel::staticMetaObject.enumerator(OrderModel::staticMetaObject.indexOfEnumerator(enumeration));
    QVERIFY(meta.isValid());
    // valueToKey returns a null pointer for a number without an enumerator. fromLatin1 turns that
    // into a null QString, which compares equal to the empty key of such rows.
    QCOMPARE(QString::fromLatin1(meta.valueToKey(value)), key);
    // Converting back makes sense only where a key exists. For the wrong-case check the key is put
    // in lower case, such as "InProgress" to "inprogress"; a key that is lower case already would
    // be unchanged by that, so it is put in upper case instead.
    if (!key.isEmpty()) {
        QCOMPARE(OrderModel::valueFromKey(enumeration, key), value);
        // Keys convert by exact case only; display texts and qualified names are no keys.
        QCOMPARE(OrderModel::valueFromKey(enumeration, key.toLower() == key ? key.toUpper() : key.toLower()), -1);
        QCOMPARE(OrderModel::valueFromKey(enumeration, QString::fromLatin1(enumeration) + "::" + key), -1);
    }

    using Name = QString (*)(int);
    // Each enumeration has its own function for the display text, and this table finds it by the
    // name given in the row. An enumeration missing here would yield a null function pointer that
    // the last line calls, so a new one needs an entry as well as rows.
    const QHash<QByteArray, Name> names{
        {"Status", &OrderModel::statusName}, {"Type", &OrderModel::typeName},
        {"BillingMethod", &OrderModel::billingMethodName}, {"BillingType", &OrderModel::billingTypeName},
        {"Tarp", &OrderModel::tarpName}, {"TemperatureRangeType", &OrderModel::temperatureRangeName},
        {"HazMatType", &OrderModel::hazMatTypeName}, {"HistoryAction", &OrderModel::historyActionName}};
    QCOMPARE(names.value(enumeration)(value), text);
}

void TestOrderModel::statusKeyInAFieldMap()
{
    // The typed shortcuts return the number of a key, or -1 when the text isn't a key of that
    // enumeration. The display text "In Progress" gives -1 although it names the same status.
    QCOMPARE(OrderModel::statusFromKey("InProgress"), 2);
    QCOMPARE(OrderModel::statusFromKey("In Progress"), -1);
    QCOMPARE(OrderModel::statusFromKey(""), -1);
    // The result is the enumerator's number and not its position: "Tarp8" gives 8, although it is
    // the fifth entry of the tarp picker.
    QCOMPARE(OrderModel::tarpFromKey("Tarp8"), 8);
    QCOMPARE(OrderModel::typeFromKey("General"), 1);
    // "Status" is the name of another enumeration and no key of Type, so it gives -1.
    QCOMPARE(OrderModel::typeFromKey("Status"), -1);

    // The map already holds a field. Inserting the status keys must leave it alone and add one
    // entry per call.
    QVariantMap fields{{"id", 4}};
    OrderModel::insertStatusKey(fields, "status", OrderModel::Status::ReadyToBill);
    OrderModel::insertStatusKey(fields, "rollBackTo", OrderModel::Status(12));
    // The status is written as its key "ReadyToBill", not as a number or display text. A number
    // without a key still gets its entry, with an empty text, so the field isn't silently left
    // out.
    QCOMPARE(fields, QVariantMap({{"id", 4}, {"status", "ReadyToBill"}, {"rollBackTo", ""}}));

    OrderModel model;
    QSignalSpy changed(&model, &OrderModel::statusChanged);
    // The setter accepts a number without an enumerator and notifies once. The display text is
    // then empty, and the text of the former status must not remain.
    model.setStatus(OrderModel::Status(12));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(model.statusDisplayText(), QString());
}

// The editor exposes its tables, pickers and forms as properties. The names here are compared with
// the exact class of the object, so a change to a subclass or base class shows up too.
void TestOrderModel::ownedObjects_data()
{
    QTest::addColumn<QByteArray>("property");
    QTest::addColumn<QByteArray>("className");

    // The miles by state use the plain TableModel while the other tables use HTTP classes:
    // updateIFTATable makes the request and fills the rows itself.
    const QList<QPair<const char *, const char *>> objects{
        {"stopsModel", "OrderStopHttpTableModel"}, {"extraPayModel", "OrderExtraPayHttpTableModel"},
        {"bidsModel", "BidsHttpTableModel"}, {"iftaModel", "TableModel"}, {"movementsModel", "MovementsHttpTableModel"},
        {"ltlModel", "HttpTableListModel"}, {"chargesModel", "HttpTableListModel"}, {"photosModel", "PhotosHttpModel"},
        {"filesModel", "OrderFilesListHttpModel"}, {"expressCodesModel", "HttpTableListModel"},
        {"historyModel", "HttpTableListModel"}, {"mainGroupModel", "ComboBoxListModel"},
        {"billingMethodModel", "ComboBoxListModel"}, {"billingTypeModel", "ComboBoxListModel"},
        {"driversModel", "ComboBoxListModel"}, {"tarpModel", "ComboBoxListModel"},
        {"temperatureRangeModel", "ComboBoxListModel"}, {"hazMatTypeModel", "ComboBoxListModel"},
        {"salesModel", "MultiComboBoxModel"}, {"groupModel", "MultiComboBoxModel"},
        {"driverGroupsModel", "MultiComboBoxModel"}, {"commodityModel", "CommodityListModel"},
        {"equipmentTypeModel", "EquipmentTypeListModel"}, {"rejectTenderModel", "RejectTenderListModel"},
        {"macropointModel", "MacropointOrderModel"}, {"tonuModel", "OrderTonuModel"}};
    for (const auto &[property, className] : objects)
        QTest::newRow(property) << QByteArray(property) << QByteArray(className);
}

void TestOrderModel::ownedObjects()
{
    QFETCH(QByteArray, property);
    QFETCH(QByteArray, className);

    // The model is held by pointer so that the test can destroy it before its end and see what
    // becomes of the object.
    auto model = std::make_unique<OrderModel>();
    const QMetaProperty meta = model->metaObject()->property(model->metaObject()->indexOfProperty(property));
    // A constant property tells QML that the pointer doesn't change, so no notify signal is
    // needed. The object must therefore stay the same for the life of the editor.
    QVERIFY(meta.isConstant());
    QPointer<QObject> object = model->property(property).value<QObject *>();
    QVERIFY(object);
    // className() names the actual class of the object, not the type of the property, so a pointer
    // declared as a base class still has to hold the expected one.
    QCOMPARE(QByteArray(object->metaObject()->className()), className);
    QCOMPARE(object->parent(), model.get());
    // A second read must return the same object. A getter that made a new one each time would
    // break views that hold on to the first.
    QCOMPARE(model->property(property).value<QObject *>(), object.data());
    // Deleting the editor must delete the object with it, by way of the parent checked above. The
    // QPointer turns null when that happens.
    model.reset();
    QVERIFY(!object);
}

// The fixed pickers open with a blank entry of value 0, which lets the user choose nothing. The
// other entries follow in the order of their values.
void TestOrderModel::pickers_data()
{
    QTest::addColumn<QByteArray>("property");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QList<int>>("values");

    QTest::newRow("billing method") << QByteArray("billingMethodModel") << QStringList{" ", "Prepaid", "Collect", "COD"}
                                    << QList<int>{0, 1, 2, 3};
    QTest::newRow("billing type") << QByteArray("billingTypeModel") << QStringList{" ", "Factoring", "Direct"}
                                  << QList<int>{0, 1, 2};
    // Values aren't row numbers here: "4 ft Tarp" sits in row 2 with the value 4. Code that picks
    // a tarp has to look the value up and must not use it as an index.
    QTest::newRow("tarp") << QByteArray("tarpModel") << QStringList{" ", "No Tarp", "4 ft Tarp", "6 ft Tarp", "8 ft Tarp"}
                          << QList<int>{0, 1, 4, 6, 8};
    QTest::newRow("temperature range") << QByteArray("temperatureRangeModel") << QStringList{" ", "Cycle T", "Continuous T"}
                                       << QList<int>{0, 1, 2};
    QTest::newRow("hazmat") << QByteArray("hazMatTypeModel")
                            << QStringList{" ", "General", "Caustic", "Explosives", "Flammable", "Inhalants",
                                           "Radioactive", "Harmful To Water", "Tunnel"}
                            << QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8};
    // Two pickers start without even the blank entry. fillMainGroups fills this one, and a reload
    // of the movements fills the one for drivers.
    QTest::newRow("main group, filled later") << QByteArray("mainGroupModel") << QStringList{} << QList<int>{};
    QTest::newRow("drivers, filled later") << QByteArray("driversModel") << QStringList{} << QList<int>{};
}

void TestOrderModel::pickers()
{
    QFETCH(QByteArray, property);
    QFETCH(QStringList, names);
    QFETCH(QList<int>, values);

    OrderModel model;
    auto *picker = model.property(property).value<QAbstractListModel *>();
    QVERIFY(picker);
    // The tester watches the model while it exists and reports broken row counts, indexes or
    // signals as failures of this test.
    QAbstractItemModelTester tester(picker, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QStringList shownNames;
    QList<int> shownValues;
    // Names and values are collected row by row and compared as whole lists, so a missing, extra
    // or misplaced entry fails along with a wrong text.
    for (int row = 0; row < picker->rowCount(); ++row) {
        shownNames.append(picker->index(row).data(ComboBoxListModel::TextRole).toString());
        shownValues.append(picker->index(row).data(ComboBoxListModel::ValueRole).toInt());
    }
    QCOMPARE(shownNames, names);
    QCOMPARE(shownValues, values);
}

// Each table declares its columns, their order, which start hidden and which can't be left out.
// These are the defaults that a user's own layout builds on.
void TestOrderModel::columnSets_data()
{
    QTest::addColumn<QByteArray>("property");
    // The test looks for this text between underscores in the table's layout key. Renaming it
    // would change the key, and layouts kept under the old key would no longer be found.
    QTest::addColumn<QString>("optionsKey");     // the layout key names it
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("hidden");     // sortable but hidden by default
    QTest::addColumn<QStringList>("required");
    QTest::addColumn<int>("pageSize");           // 0: the table framework's

    QTest::newRow("express codes") << QByteArray("expressCodesModel") << "order_money_codes"
        << QStringList{"id", "issuedDate", "refNumber", "code", "driverName", "fee", "originalAmount", "amountUsed",
                       "total", "comments", "userName"}
        << QStringList{"userName"} << QStringList{"id"} << 25;
    QTest::newRow("LTL orders") << QByteArray("ltlModel") << "order_ltls"
        << QStringList{"id", "status", "rate", "payUnit", "cargoValue", "orderMargin", "weight", "pallets",
                       "pickupShortAddr", "deliveryShortAddr"}
        << QStringList{} << QStringList{"id"} << 25;
    // Charges are the one table here without a page size of its own. The 0 makes the test skip
    // that check.
    QTest::newRow("charges") << QByteArray("chargesModel") << "order_charges"
        << QStringList{"id", "type", "quantity", "rate", "total", "customerCharge", "driverEarnings", "driverDeduction",
                       "coDriverEarnings", "coDriverDeduction", "comments"}
        << QStringList{"driverEarnings", "driverDeduction", "coDriverEarnings", "coDriverDeduction"}
        << QStringList{"id", "quantity", "rate", "customerCharge"} << 0;
    QTest::newRow("documents") << QByteArray("filesModel") << "order_files"
        << QStringList{"id", "approved", "date", "fileType", "name", "comments", "creatorName"}
        << QStringList{} << QStringList{"id", "approved", "fileType", "name"} << 25;
    // Two of the three columns have no name of their own, so they are filled by position: the
    // truck comes first and the miles last, around the state. iftaFill reads its values by those
    // positions.
    QTest::newRow("miles by state") << QByteArray("iftaModel") << "order_ifta" << QStringList{"", "state", ""}
        << QStringList{} << QStringList{""} << 25;
    QTest::newRow("history") << QByteArray("historyModel") << "order_history"
        << QStringList{"movementId", "date", "userName", "action", "comment"} << QStringList{} << QStringList{} << 25;
}

void TestOrderModel::columnSets()
{
    QFETCH(QByteArray, property);
    QFETCH(QString, optionsKey);
    QFETCH(QStringList, names);
    QFETCH(QStringList, hidden);
    QFETCH(QStringList, required);
    QFETCH(int, pageSize);

    OrderModel model;
    auto *table = model.property(property).value<TableModel *>();
    QVERIFY(table);
    // The underscores on both sides demand the whole name. A key that merely begins or ends with
    // the same letters isn't accepted, and a failure prints the real key.
    QVERIFY2(table->columnOptionsKey().contains(QLatin1Char('_') + optionsKey + QLatin1Char('_')), qPrintable(table->columnOptionsKey()));
    ColumnsModel *columns = table->columns();
    QStringList shownNames, hiddenNames, requiredNames;
    // One pass over the columns gathers three lists. Hidden and required names keep the column
    // order, so the expected lists must follow that order as well.
    for (int row = 0; row < columns->rowCount(); ++row) {
        const QModelIndex index = columns->index(row, 0);
        const QString name = index.data(ColumnsModel::NameRole).toString();
        shownNames.append(name);
        if (index.data(ColumnsModel::HiddenRole).toBool())
            hiddenNames.append(name);
        if (index.data(ColumnsModel::RequiredRole).toBool())
            requiredNames.append(name);
    }
    QCOMPARE(shownNames, names);
    QCOMPARE(hiddenNames, hidden);
    QCOMPARE(requiredNames, required);
    // Zero means the row makes no claim about the page size, and the framework's own default
    // applies.
    if (pageSize)
        QCOMPARE(table->limitCount(), pageSize);
}

// Each stops load reports the check-ins again; the loaded flag changes only once.
void TestOrderModel::stopsLoadReactions()
{
    OrderModel model;
    auto *stops = qobject_cast<OrderStopHttpTableModel *>(model.stopsModel());
    QVERIFY(stops);
    // The flag starts as true. It is set to false before the spies are made, so that the first
    // load has something to change and this write isn't counted.
    model.setStopsLoaded(false);
    QSignalSpy checkIns(&model, &OrderModel::stopsCheckInChanged);
    QSignalSpy loadedChanges(&model, &OrderModel::stopsLoadedChanged);
    QSignalSpy selections(&model, &OrderModel::selectStopRow);

    // The signal is emitted by hand, so no server or real stops are needed. Two loads must give
    // two check-in reports but one change of the loaded flag, which is already true at the second.
    emit stops->rowsLoaded();
    emit stops->rowsLoaded();
    QCOMPARE(checkIns.count(), 2);
    QCOMPARE(loadedChanges.count(), 1);
    QVERIFY(model.stopsLoaded());
    // The table has no rows, so a load must not ask the view to select a stop, and both check-in
    // flags stay false.
    QCOMPARE(selections.count(), 0);
    QVERIFY(!model.firstPickupCheckedIn());
    QVERIFY(!model.checkedInAfterFirstPickup());
}

void TestOrderModel::commentAlertPassesOn()
{
    OrderModel model;
    // The helper has no property of its own and is found as a child object of the editor. It has
    // to stay in the editor's object tree for this test to reach it.
    auto *helper = model.findChild<CommentsAllertPopupHelper *>();
    QVERIFY(helper);
    QSignalSpy alerts(&model, &OrderModel::commentAlert);
    // Emitting the helper's signal stands in for a real alert. The editor must pass it on once,
    // with the text unchanged.
    emit helper->allert(QStringLiteral("Call before delivery"));
    QCOMPARE(alerts.count(), 1);
    QCOMPARE(alerts.first().first().toString(), QStringLiteral("Call before delivery"));
}

// The company may require the seal number on orders. The setting changes what the user may still
// adjust for that one field, expressed as a sum of two bits: 1 for visibility and 2 for the
// required mark.
void TestOrderModel::fieldsAndTabs_data()
{
    QTest::addColumn<bool>("sealRequired");
    QTest::addColumn<int>("sealFlags");

    QTest::newRow("seal number optional") << false << 3;
    // With the setting on, the visibility bit is gone: the value falls from 3 to 2, so the user
    // can no longer hide the field.
    QTest::newRow("seal number required by the company") << true << 2;
}

void TestOrderModel::fieldsAndTabs()
{
    QFETCH(bool, sealRequired);
    QFETCH(int, sealFlags);

    // The setting is written before the editor exists, because the field list is built from the
    // value found at that time.
    ConfigurationManager::instance().setServerValue(ConfigurationManager::OrderSealNumberRequired, sealRequired);
    OrderModel model;
    QSignalSpy fieldsChanged(&model, &EditModel::fieldsModelChanged);
    QSignalSpy tabsChanged(&model, &EditModel::tabsModelChanged);
    // Naming the table makes the editor build its fields and tabs, and each of the two must be
    // announced once.
    model.setTableName(QStringLiteral("orders"));
    // The setting belongs to a shared instance, so it is put back before the checks. A failing
    // check leaves the function at once and would otherwise pass the setting on to later tests.
    ConfigurationManager::instance().setServerValue(ConfigurationManager::OrderSealNumberRequired, false);
    QCOMPARE(fieldsChanged.count(), 1);
    QCOMPARE(tabsChanged.count(), 1);

    // Rows in order by their titles; each id answers.
    EditFieldsModel *fields = model.fieldsModel();
    QStringList titles;
    QString flags;
    for (int row = 0; row < fields->rowCount(); ++row) {
        const QModelIndex index = fields->index(row, 0);
        titles.append(index.data(EditFieldsModel::TextRole).toString());
        // The shift binds tighter than the bitwise or, so the required flag becomes 2 and is
        // joined with the visible flag as 1. Each row adds one digit from 0 to 3 to the text, and
        // the position in the text is the row.
        flags += QString::number(int(index.data(EditFieldsModel::EditableVisibleRole).toBool())
                                 | int(index.data(EditFieldsModel::EditableRequiredRole).toBool()) << 1);
        // Whatever the user may change later, a new field list shows every row and requires none
        // of them.
        QVERIFY(index.data(EditFieldsModel::VisibleRole).toBool());
        QVERIFY(!index.data(EditFieldsModel::RequiredRole).toBool());
    }
    QCOMPARE(titles.size(), 33);
    QCOMPARE(titles.mid(0, 5), QStringList({"Pickup Number", "Delivery Number", "BOL Number", "Seal Number", "Commodity"}));
    QCOMPARE(titles.at(14), QStringLiteral("Invoice #"));
    QCOMPARE(titles.at(23), QStringLiteral("RpM/RpLM"));
    QCOMPARE(titles.mid(30), QStringList({"Shipper From/To", "Consignee From/To", "Stops From/To"}));
    // The text holds one digit per field, 33 in all: three, then the seal number, then 29 more.
    // The final 222 belongs to the three From/To fields, whose visibility can't be changed. A new
    // field needs its digit at the matching place.
    QCOMPARE(flags, QStringLiteral("333") + QString::number(sealFlags) + QStringLiteral("33333333331311131111333333222"));
    // Fields are looked up by id and not by title, so this guards the ids that other code uses.
    // The text after the check names the id that failed.
    for (const char *id : {"PickupNumber", "SealNumber", "QBInvoiceRefNumber", "RatePerMile", "PlanningUser",
                           "HazMatType", "StopsFromTo"})
        QVERIFY2(fields->isVisible(QLatin1String(id)), id);

    // The tabs are compared by id and order. Only the first is also checked for its title, which
    // shows that id and title are separate: "ExtraPay" and "Extra Pay".
    EditTabsModel *tabs = model.tabsModel();
    QStringList tabIds;
    for (int row = 0; row < tabs->rowCount(); ++row)
        tabIds.append(tabs->index(row, 0).data(ListMenuItemsModel::IdRole).toString());
    QCOMPARE(tabIds, QStringList({"ExtraPay", "ExpressCodes", "BlindShipments", "Bids", "Pictures", "IFTA"}));
    QCOMPARE(tabs->index(0, 0).data(ListMenuItemsModel::TextRole).toString(), QStringLiteral("Extra Pay"));
}

// A new id binds every child table to the order; an id that cannot name one binds none.
void TestOrderModel::childPaths_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("segment");   // empty: no table gets a path

    QTest::newRow("order") << "3" << "3";
    // An id needn't be a number to name an order. Only ids that would break the path, or that mean
    // no order, leave the tables unbound.
    QTest::newRow("no number") << "abc" << "abc";
    // The slash is encoded, so the id stays one segment of the path and can't address something
    // else. The table's parent id keeps the plain "a/b".
    QTest::newRow("slash") << "a/b" << "a%2Fb";
    // A ".." segment would lead out of the order's path when the URL is resolved, so no table gets
    // a path for it.
    QTest::newRow("dot dot") << ".." << "";
    QTest::newRow("zero") << "0" << "";
}

void TestOrderModel::childPaths()
{
    QFETCH(QString, id);
    QFETCH(QString, segment);

    OrderModel model;
    // Setting the id is enough to bind the child tables; nothing has to be loaded first, and no
    // server session is opened in this test.
    model.setItemId(id);
    const QList<QPair<QByteArray, QString>> tables{
        {"bidsModel", "bids"}, {"extraPayModel", "driver-charges"}, {"chargesModel", "charges"},
        {"expressCodesModel", "money-codes"}, {"historyModel", "history"}, {"stopsModel", "stops"},
        {"movementsModel", "movements"}, {"filesModel", "files"}, {"photosModel", "photos"}};
    for (const auto &[property, children] : tables) {
        auto *table = qobject_cast<HttpTableModel *>(model.property(property).value<QObject *>());
        QVERIFY(table);
        // For order 3 the table of bids must point to "orders/3/bids". An id that can't be used
        // must leave the path empty, so that the table has nothing to ask for.
        QCOMPARE(table->path(), segment.isEmpty() ? QString() : QStringLiteral("orders/%1/%2").arg(segment, children));
        // Files and photos are checked for their path alone; the other tables must also know the
        // id of the order they belong to.
        if (property != "filesModel" && property != "photosModel")
            QCOMPARE(table->parentId(), segment.isEmpty() ? QString() : id);
    }
    // The LTL orders stay a list of orders, filtered by their general order.
    auto *ltl = qobject_cast<HttpTableListModel *>(model.ltlModel());
    QCOMPARE(ltl->path(), QStringLiteral("orders"));
    QCOMPARE(ltl->parentId(), segment.isEmpty() ? QString() : id);
    // The filter exists only while the list is bound to an order. Its path is the general list of
    // orders, so it is the filter that narrows it to one order's LTL orders.
    QCOMPARE(ltl->filterModel() != nullptr, !segment.isEmpty());
}

void TestOrderModel::counters_data()
{
    QTest::addColumn<QJsonArray>("answers");   // scripted; empty: the stand-in's own counters
    // The numbers follow the order of the list of tables in counters(), so the two must be changed
    // together.
    QTest::addColumn<QList<int>>("counts");    // stops, ltls, charges, extraPays, expressCodes, bids, files, photos, movements, history

    QTest::newRow("stand-in") << QJsonArray{} << QList<int>{-1, 2, 2, -1, -1, -1, -1, -1, -1, 4};
    // The reply names just the history. The other tables must fall to 0 and not keep the number
    // they had before.
    QTest::newRow("missing keys count 0") << QJsonArray{answer(200, QJsonObject{{"history", 7}})}
                                          << QList<int>{0, 0, 0, 0, 0, 0, 0, 0, 0, 7};
    // Only JSON numbers count. The text "5" isn't converted and gives 0, just as null and a list
    // do, while the number 3 next to them is still taken.
    QTest::newRow("texts, nulls and lists count 0")
        << QJsonArray{answer(200, QJsonObject{{"stops", "5"}, {"ltls", QJsonValue()}, {"charges", QJsonArray{1}},
                                              {"bids", 3}})}
        << QList<int>{0, 0, 0, 0, 0, 3, 0, 0, 0, 0};
    // When the reply is a list, its first object is read for the counters: bids become 2 and what
    // follows is ignored.
    QTest::newRow("a list reply") << QJsonArray{answer(200, QJsonArray{QJsonObject{{"bids", 2}}, 5})}
                                  << QList<int>{0, 0, 0, 0, 0, 2, 0, 0, 0, 0};
    // The tables start at 11 and must still show 11, so a failed request isn't taken for an order
    // without content.
    QTest::newRow("failure changes nothing") << QJsonArray{answer(500, QJsonObject{{"message", "down"}})}
                                             << QList<int>{11, 11, 11, 11, 11, 11, 11, 11, 11, 11};
}

void TestOrderModel::counters()
{
    QFETCH(QJsonArray, answers);
    QFETCH(QList<int>, counts);

    ClientSession session(*server);
    QVERIFY(session.signIn(*server));
    if (!answers.isEmpty())
        server->script("GET", QStringLiteral("orders/3/counters"), answers);
    server->clearJournal();

    OrderModel model;
    QSignalSpy errors(&model, &EditModel::error);
    model.setItemId(QStringLiteral("3"));
    const QList<TableModel *> tables{model.stopsModel(), model.ltlModel(), model.chargesModel(), model.extraPayModel(),
                                     model.expressCodesModel(), model.bidsModel(), model.filesModel(),
                                     model.photosModel(), model.movementsModel(), model.historyModel()};
    // Eleven appears in no reply, so a count that was set can be told from one that was left
    // alone, and even a 0 is a visible change.
    for (TableModel *table : tables)
        table->setTotalCount(11);
    QSignalSpy historyCount(model.historyModel(), &TableModel::totalCountChanged);
    // The method is called by name through the meta-object, and the result is checked so that a
    // renamed method fails here and not as a missing request.
    QVERIFY(QMetaObject::invokeMethod(&model, "loadCounters"));
    QTRY_COMPARE_WITH_TIMEOUT(sent(QStringLiteral("orders/3/counters")).size(), 1, 10000);
    // The history count serves as the sign that the reply was handled, since it changes in every
    // row but the failing one. There the test waits half a second to see that it doesn't change.
    if (counts.constLast() != 11)
        QVERIFY(historyCount.count() > 0 || historyCount.wait(10000));
    else
        QVERIFY(!historyCount.wait(500));
    for (int i = 0; i < tables.size(); ++i) {
        if (counts.at(i) >= 0)
            QVERIFY2(tables.at(i)->totalCount() == counts.at(i), qPrintable(QString::number(i)));
    }
    // Counters are a side matter of the editor. Even the failing row must not raise an error
    // message for the user.
    QCOMPARE(errors.count(), 0);
    // Scripted answers stay with the shared server, so they are removed at the end and later tests
    // get its normal replies.
    server->clearScripts();
}

void TestOrderModel::badIdsSendNothing_data()
{
    QTest::addColumn<QString>("id");
    // An id that names no order must stop the request before it is sent. Otherwise the path would
    // be built without a proper segment and address something else.
    QTest::newRow("empty") << "";
    QTest::newRow("dot dot") << "..";
    QTest::newRow("zero") << "0";
}

void TestOrderModel::badIdsSendNothing()
{
    QFETCH(QString, id);

    ClientSession session(*server);
    QVERIFY(session.signIn(*server));
    OrderModel model;
    model.setItemId(id);
    server->clearJournal();
    // The three calls cover the ways an order's id gets into a request here: the counters, the
    // miles by state, and the event that reloads the miles. The event carries the same bad id, so
    // a mere comparison of ids would let it through.
    QVERIFY(QMetaObject::invokeMethod(&model, "loadCounters"));
    model.updateIFTATable();
    model.handleEvents(1150, {{"orderId", id}});
    // A request that would go out is on its way before the next turn of the loop.
    QTest::qWait(200);
    QCOMPARE(sent(QStringLiteral("counters")).size(), 0);
    QCOMPARE(sent(QStringLiteral("order-ifta")).size(), 0);
}

void TestOrderModel::iftaFill()
{
    ClientSession session(*server);
    QVERIFY(session.signIn(*server));
    OrderModel model;
    QAbstractItemModelTester tester(model.iftaModel(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.setItemId(QStringLiteral("2"));
    model.updateIFTATable();
    // The demo order's two legs between places run through five states.
    QTRY_COMPARE_WITH_TIMEOUT(model.iftaModel()->rowCount(), 5, 10000);
    // The total must be set together with the rows, since this table is filled by the editor and
    // has no list reply to count them.
    QCOMPARE(model.iftaModel()->totalCount(), 5);
    // Sorted by state; the truck and miles fill their unnamed columns by position.
    QList<QVariant> first = model.iftaModel()->rowData(0);
    // rowData returns the values by column position: the truck in 0, the state in 1 and the miles
    // in 2.
    QCOMPARE(first.value(1).toString(), QStringLiteral("CO"));
    QCOMPARE(first.value(0).toString(), QStringLiteral("T102"));
    QCOMPARE(first.value(2).toDouble(), 69.75);

    // Another reply replaces the rows; one that comes for an order the editor no longer shows is dropped.
    server->script("GET", QStringLiteral("order-ifta/2/list"),
                   {answer(200, QJsonArray{QJsonObject{{"unitNumber", "T9"}, {"state", "WI"}, {"distance", "far"}}})});
    // The reply has a distance that is no number. Its row must still appear and replace the five
    // from before, leaving a single row.
    model.updateIFTATable();
    QTRY_COMPARE_WITH_TIMEOUT(model.iftaModel()->rowCount(), 1, 10000);
    QCOMPARE(model.iftaModel()->totalCount(), 1);
    server->script("GET", QStringLiteral("order-ifta/2/list"), {answer(200, QJsonArray{})});
    // The request leaves for order 2, and the next line moves the editor to order 1 before the
    // answer can be handled. The answer is an empty list, so a reply that wasn't dropped would
    // show as 0 rows in place of 1.
    model.updateIFTATable();
    model.setItemId(QStringLiteral("1"));
    // The third request shows that the reload really went out. The pause after it gives the answer
    // time to arrive and be dropped.
    QTRY_COMPARE_WITH_TIMEOUT(sent(QStringLiteral("order-ifta/2/list")).size(), 3, 10000);
    QTest::qWait(300);
    QCOMPARE(model.iftaModel()->rowCount(), 1);

    // A failure is reported and keeps the rows.
    QSignalSpy errors(&model, &EditModel::error);
    server->script("GET", QStringLiteral("order-ifta/1/list"), {answer(404, QJsonObject{{"message", "No such order"}})});
    model.updateIFTATable();
    QVERIFY(errors.wait(10000));
    // The text shown to the user is the message from the server's reply, without anything added.
    QCOMPARE(errors.first().first().toString(), QStringLiteral("No such order"));
    QCOMPARE(model.iftaModel()->rowCount(), 1);
    server->clearScripts();
}

// Event 1150 reloads the miles by state of the order it names, and nothing else.
void TestOrderModel::orderEvents_data()
{
    // An event reaches every open editor, so the editor has to decide by the number of the event
    // and the order it names whether its own miles are out of date.
    QTest::addColumn<int>("action");
    QTest::addColumn<QJsonObject>("data");
    QTest::addColumn<int>("reloads");

    QTest::newRow("this order") << 1150 << QJsonObject{{"orderId", 2}} << 1;
    // The id may come as a number or as a text, and 2 and "2" must mean the same order.
    QTest::newRow("this order as text") << 1150 << QJsonObject{{"orderId", "2"}} << 1;
    QTest::newRow("another order") << 1150 << QJsonObject{{"orderId", 3}} << 0;
    // The order is looked for under "orderId" alone. A matching number under "id" must not cause a
    // reload, since it may belong to another kind of record.
    QTest::newRow("no order") << 1150 << QJsonObject{{"id", 2}} << 0;
    QTest::newRow("another event") << 1140 << QJsonObject{{"orderId", 2}} << 0;
}

void TestOrderModel::orderEvents()
{
    QFETCH(int, action);
    QFETCH(QJsonObject, data);
    QFETCH(int, reloads);

    ClientSession session(*server);
    QVERIFY(session.signIn(*server));
    // The event is pushed over the stream, so the stream has to stand before pushEvent is called.
    QVERIFY(session.waitForStream());
    OrderModel model;
    model.setItemId(QStringLiteral("2"));
    server->clearJournal();
    // This spy tells when the event has reached the client. Without it, a row that expects no
    // reload could pass simply because the event hadn't arrived yet.
    QSignalSpy events(HttpManager::instance(), &HttpManager::newEvent);
    server->pushEvent(action, data);
    QVERIFY(events.wait(10000));
    QTest::qWait(300);
    QCOMPARE(sent(QStringLiteral("order-ifta/")).size(), reloads);
    // The stream itself is opened with GET requests, so those are taken off. What remains must be
    // the reload of the miles and nothing else.
    QCOMPARE(server->journal(QString(), "GET").size() - sent(QStringLiteral("server-events")).size(), reloads);
}

using Items = QList<QPair<QString, QString>>;

// Every list request carries the six stop items, also empty; groups only when set.
void TestOrderModel::ordersListItems_data()
{
    // The function sets up the list for its row, and the items are the part of the query that
    // belongs to this model. Carrying code in the table keeps the test itself the same for all
    // rows.
    QTest::addColumn<std::function<void(OrdersListModel &)>>("set");
    QTest::addColumn<Items>("items");

    // The order matters, because the items are compared as a list. An unset radius is sent as "0"
    // and not left empty.
    const Items none{{"pickupLocationId", ""}, {"pickupZip", ""}, {"pickupRadius", "0"},
                     {"deliveryLocationId", ""}, {"deliveryZip", ""}, {"deliveryRadius", "0"}};
    QTest::newRow("nothing set") << std::function<void(OrdersListModel &)>([](OrdersListModel &) {}) << none;
    // Groups come after the six stop items and travel as one item, with 3 and 7 joined to "3,7".
    Items groups = none;
    groups.append(qMakePair(QStringLiteral("groups"), QStringLiteral("3,7")));
    QTest::newRow("groups 3 and 7") << std::function<void(OrdersListModel &)>([](OrdersListModel &list) {
        list.setGroups({3, 7});
    }) << groups;
    // The id 12 is set first, so that "0" has something to clear. "00" is treated the same way,
    // and the result equals a list that was never touched.
    QTest::newRow("location id 0 is none") << std::function<void(OrdersListModel &)>([](OrdersListModel &list) {
        list.setPickupLocationId("12");
        list.setPickupLocationId("0");
        list.setDeliveryLocationId("00");
    }) << none;
    QTest::newRow("stops with radius")
        << std::function<void(OrdersListModel &)>([](OrdersListModel &list) {
               list.setPickupLocationId("12");
               list.setPickupRadius(50);
               list.setDeliveryZip("60607");
               list.setDeliveryRadius(100);
           })
        << Items{{"pickupLocationId", "12"}, {"pickupZip", ""}, {"pickupRadius", "50"},
                 {"deliveryLocationId", ""}, {"deliveryZip", "60607"}, {"deliveryRadius", "100"}};
    // clearFilters must reset the stop items as well as the groups. An item left behind would
    // narrow the list without the user seeing why.
    QTest::newRow("cleared") << std::function<void(OrdersListModel &)>([](OrdersListModel &list) {
        list.setGroups({3, 7});
        list.setPickupZip("60607");
        list.setPickupRadius(9);
        list.clearFilters();
    }) << none;
}

// No request is sent here: the list is asked for the query it would use, and that is compared.
void TestOrderModel::ordersListItems()
{
    QFETCH(std::function<void(OrdersListModel &)>, set);
    QFETCH(Items, items);

    OrdersListModel list;
    set(list);
    Items sent;
    // The query also carries items of the general list, such as those for page and columns. They
    // are no concern of this test and are filtered out.
    const QStringList own{"pickupLocationId", "pickupZip", "pickupRadius", "deliveryLocationId", "deliveryZip",
                          "deliveryRadius", "groups"};
    // The items are read decoded, so that a comma in the groups compares as a comma however it was
    // encoded.
    for (const auto &[key, value] : list.listQuery(1, 25, {QStringLiteral("id")}).queryItems(QUrl::FullyDecoded)) {
        if (own.contains(key))
            sent.append({key, value});
    }
    QCOMPARE(sent, items);
}

// A document may be uploaded with or without saying whether it is approved. The short form must
// count as not approved.
void TestOrderModel::documentUploadApproval_data()
{
    QTest::addColumn<int>("form");   // 0: the short form, 1: approved, 2: not approved
    QTest::addColumn<QByteArray>("approved");

    QTest::newRow("short form") << 0 << QByteArray("false");
    QTest::newRow("approved") << 1 << QByteArray("true");
    QTest::newRow("not approved") << 2 << QByteArray("false");
}

void TestOrderModel::documentUploadApproval()
{
    QFETCH(int, form);
    QFETCH(QByteArray, approved);

    ClientSession session(*server);
    QVERIFY(session.signIn(*server));
    server->clearJournal();
    OrderModel model;
    model.setItemId(QStringLiteral("1"));
    auto *files = qobject_cast<OrderFilesListHttpModel *>(model.filesModel());
    QVERIFY(files);
    // The spy is made before the upload starts, so the signal can't be missed.
    QSignalSpy added(files, &HttpTableModel::fileAdded);
    // Both forms of addFile are called in the way a caller would use them, so the short form's
    // missing argument really is left out and not passed as false.
    if (form == 0)
        files->addFile(QStringLiteral("pod.pdf"), "%PDF-1.4 pod");
    else
        files->addFile(QStringLiteral("pod.pdf"), "%PDF-1.4 pod", form == 1);
    QVERIFY(added.wait(10000));
    const QJsonArray posts = server->journal(QStringLiteral("orders/1/files"), "POST");
    QCOMPARE(posts.size(), 1);
    // The journal keeps the body in Base64, as a multipart body may hold bytes that don't fit in a
    // JSON text.
    const QByteArray body = QByteArray::fromBase64(posts.first().toObject().value("bodyBase64").toString().toLatin1());
    // In a multipart body a blank line separates a part's headers from its value. The expected
    // text runs from the name of the field to the line end after the value, so it must be this
    // field and exactly this value.
    QVERIFY2(body.contains("name=\"approved\"\r\n\r\n" + approved + "\r\n"), body.constData());
    // The stand-in keeps the flag with the document.
    const QJsonArray rows = server->call("GET", QStringLiteral("orders/1/files/list"), {},
                                         StandInServer::sessionHeaders(server->signIn(
                                             QLatin1String(StandInServer::kAdministrator), server->demoPassword(),
                                             QLatin1String(StandInServer::kFreightTenant))))
                                .object().value("items").toArray();
    // The document is looked for by name and flag together, wherever it stands in the list,
    // because its position isn't part of the rule.
    QVERIFY(std::any_of(rows.cbegin(), rows.cend(), [&](const QJsonValue &row) {
        return row.toObject().value("name").toString() == QLatin1String("pod.pdf")
            && row.toObject().value("approved").toBool() == (approved == "true");
    }));
}

namespace {

// Builds one movement of order 1 as the server would send it. The defaults leave out the co-driver
// and the pay, so a row states just what it tests.
QJsonObject leg(int id, int driverId, const QString &driverName, int coDriverId = 0, const QString &coDriverName = {},
                double payUnit = 0)
{
    // The owner to be paid is derived from the driver: driver 5 gives 75, and driver 0 gives 0.
    // movementsReset looks for that 75 in the picker's extra data.
    return {{"id", id}, {"orderId", 1}, {"driverId", driverId}, {"driverName", driverName}, {"coDriverId", coDriverId},
            {"coDriverName", coDriverName}, {"driverPayToOwnerId", driverId ? 70 + driverId : 0},
            {"coDriverPayToOwnerId", 0}, {"payUnit", payUnit}, {"status", "Loaded"}, {"startDate", "2026-03-02"}};
}

// The envelope of a list reply. The total is taken from the items, so the rows and their count
// can't disagree.
QJsonObject listOf(const QJsonArray &items)
{
    return {{"items", items}, {"total", items.size()}, {"toolTips", QJsonArray()}, {"colors", QJsonArray()}};
}

} // namespace

// Each movements reload lists the drivers once each, driver before co-driver, and
// takes the gross pay from the movements once the order is delivered.
void TestOrderModel::movementsReset_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("needUpdateTargetCost");
    QTest::addColumn<QJsonArray>("movements");
    QTest::addColumn<QStringList>("drivers");
    QTest::addColumn<double>("targetCost");
    QTest::addColumn<bool>("stillNeeded");

    // A driver is listed only with a name. The id 5 alone would give a line without text in the
    // picker.
    QTest::newRow("driver without a name") << 1 << false << QJsonArray{leg(1, 5, "")} << QStringList{} << 0.0 << false;
    // The same driver on two legs appears once, so the picker has one entry for Ann Lee although
    // the order has two movements.
    QTest::newRow("same driver twice") << 1 << false << QJsonArray{leg(1, 5, "Ann Lee"), leg(2, 5, "Ann Lee")}
                                       << QStringList{"Ann Lee"} << 0.0 << false;
    QTest::newRow("team") << 1 << false << QJsonArray{leg(1, 5, "Ann Lee", 6, "Bo Diaz")}
                          << QStringList{"Ann Lee", "Bo Diaz"} << 0.0 << false;
    // The opposite of the first row: a name without a driver id is no driver and isn't listed.
    QTest::newRow("no driver") << 1 << false << QJsonArray{leg(1, 0, "Nobody")} << QStringList{} << 0.0 << false;
    // Both legs count: 100 and 50 make a target cost of 150. The flag is then cleared, so the next
    // reload doesn't overwrite the cost again.
    QTest::newRow("delivered takes the gross pay") << 3 << true
        << QJsonArray{leg(1, 5, "Ann Lee", 0, {}, 100), leg(2, 5, "Ann Lee", 0, {}, 50)} << QStringList{"Ann Lee"}
        << 150.0 << false;
    QTest::newRow("TONU takes the gross pay") << 8 << true << QJsonArray{leg(1, 5, "Ann Lee", 0, {}, 75)}
                                              << QStringList{"Ann Lee"} << 75.0 << false;
    // The order isn't delivered yet, so its pay may still change. The cost stays 0 and the flag
    // stays set for a later reload.
    QTest::newRow("assigned keeps the flag") << 1 << true << QJsonArray{leg(1, 5, "Ann Lee", 0, {}, 100)}
                                             << QStringList{"Ann Lee"} << 0.0 << true;
}

void TestOrderModel::movementsReset()
{
    QFETCH(int, status);
    QFETCH(bool, needUpdateTargetCost);
    QFETCH(QJsonArray, movements);
    QFETCH(QStringList, drivers);
    QFETCH(double, targetCost);
    QFETCH(bool, stillNeeded);

    ClientSession session(*server);
    QVERIFY(session.signIn(*server));
    server->script("GET", QStringLiteral("orders/1/movements/list"), {answer(200, listOf(movements))});
    OrderModel model;
    QAbstractItemModelTester tester(model.driversModel(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.setItemId(QStringLiteral("1"));
    // The status, like the flag after it, is set before the reload, because the handling of the
    // reply reads both.
    model.setStatus(OrderModel::Status(status));
    model.setNeedUpdateTargetCost(needUpdateTargetCost);
    QSignalSpy reset(model.movementsModel(), &QAbstractItemModel::modelReset);
    model.updateMovementsTable();
    // The flag is raised as soon as the reload is asked for and lowered when the rows are in, so a
    // view can show that the tables are being read.
    QVERIFY(model.loadingInfoTable());
    QVERIFY(reset.wait(10000));
    QVERIFY(!model.loadingInfoTable());
    QStringList names;
    for (int row = 0; row < model.driversModel()->rowCount(); ++row)
        names.append(model.driversModel()->index(row).data(ComboBoxListModel::TextRole).toString());
    QCOMPARE(names, drivers);
    // In the rows that list drivers the first one is driver 5, so the extra data of the first
    // entry must be 70 + 5 = 75.
    if (!drivers.isEmpty())
        QCOMPARE(model.driversModel()->index(0).data(ComboBoxListModel::ExtraDataRole).toInt(), 75);
    QCOMPARE(model.targetCost(), targetCost);
    QCOMPARE(model.needUpdateTargetCost(), stillNeeded);
    server->clearScripts();
}

void TestOrderModel::movementIdsDecideTheRoute()
{
    ClientSession session(*server);
    QVERIFY(session.signIn(*server));
    OrderModel model;
    model.setItemId(QStringLiteral("1"));
    // In Progress lies past Assigned, the range in which the drivers come from the latest
    // movements alone.
    model.setStatus(OrderModel::Status::InProgress);
    // Scripts a new list, reloads the table and answers whether the rows arrived. The spy is
    // created before the request, so a quick reply isn't missed.
    auto reload = [&](const QJsonArray &legs) {
        server->script("GET", QStringLiteral("orders/1/movements/list"), {answer(200, listOf(legs))});
        QSignalSpy reset(model.movementsModel(), &QAbstractItemModel::modelReset);
        model.updateMovementsTable();
        return reset.wait(10000);
    };
    QVERIFY(reload({leg(1, 5, "Ann Lee"), leg(2, 6, "Bo Diaz")}));
    // The editor keeps the ids of the movements it has seen. They are what the next reload is
    // compared with.
    QCOMPARE(model.movements().value<QList<uint>>(), QList<uint>({1, 2}));
    // The flag starts as true and has to be taken down first; otherwise it would say nothing about
    // the reload that follows.
    model.setNeedRefreshRoute(false);
    // The same ids 1 and 2 come again, so the route is still the right one and mustn't be asked
    // for anew.
    QVERIFY(reload({leg(1, 5, "Ann Lee"), leg(2, 6, "Bo Diaz")}));
    QVERIFY(!model.needRefreshRoute());
    // Past Assigned the drivers are those of the latest movements only.
    QVERIFY(reload({leg(1, 5, "Ann Lee"), leg(3, 7, "Cy Park")}));
    // The ids went from 1 and 2 to 1 and 3, which makes the known route out of date.
    QVERIFY(model.needRefreshRoute());
    // Ann Lee and Cy Park remain. Bo Diaz belonged to movement 2, which is gone, so a count of 3
    // would mean that old drivers are kept.
    QCOMPARE(model.driversModel()->rowCount(), 2);
    QCOMPARE(model.movements().value<QList<uint>>(), QList<uint>({1, 3}));
    server->clearScripts();
}

void TestOrderModel::mainGroups_data()
{
    QTest::addColumn<QList<int>>("checked");     // of the groups 5, 7 and 9
    QTest::addColumn<QString>("mainGroup");
    QTest::addColumn<QString>("kept");
    QTest::addColumn<QStringList>("picker");
    QTest::addColumn<int>("changes");            // mainGroupChanged

    // Filling the picker clears the main group and then sets it again: from 9 to none and back to
    // 9. That makes two changes although the result is the same.
    QTest::newRow("main group still checked") << QList<int>{5, 9} << "9" << "9" << QStringList{" ", "Five", "Nine"} << 2;
    // Group 7 is no longer checked, so the first checked group, 5, takes its place. Again there
    // are two changes, from 7 to none and from none to 5.
    QTest::newRow("main group no longer checked") << QList<int>{5, 9} << "7" << "5" << QStringList{" ", "Five", "Nine"} << 2;
    // There is nothing to clear, so only setting the first checked group counts.
    QTest::newRow("no main group yet") << QList<int>{9} << "" << "9" << QStringList{" ", "Nine"} << 1;
    QTest::newRow("no group checked") << QList<int>{} << "7" << "" << QStringList{" "} << 1;
    // The setter already turned "0" into no group, before the spy was made. The refill finds
    // nothing to clear and nothing to set.
    QTest::newRow("main group 0 is the blank") << QList<int>{} << "0" << "" << QStringList{" "} << 0;
}

void TestOrderModel::mainGroups()
{
    QFETCH(QList<int>, checked);
    QFETCH(QString, mainGroup);
    QFETCH(QString, kept);
    QFETCH(QStringList, picker);
    QFETCH(int, changes);

    OrderModel model;
    const QList<QPair<QString, int>> groups{{"Five", 5}, {"Seven", 7}, {"Nine", 9}};
    // All three groups are offered, and a row decides which are checked. Only the checked ones may
    // show up in the picker for the main group.
    for (const auto &[name, value] : groups)
        model.groupModel()->addItem(name, value, checked.contains(value));
    model.setMainGroup(mainGroup);
    QAbstractItemModelTester tester(model.mainGroupModel(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    // The spy comes after the starting group is set, so it counts just what fillMainGroups does.
    QSignalSpy changed(&model, &OrderModel::mainGroupChanged);
    model.fillMainGroups();
    QCOMPARE(model.mainGroup(), kept);
    QCOMPARE(changed.count(), changes);
    QStringList names;
    for (int row = 0; row < model.mainGroupModel()->rowCount(); ++row)
        names.append(model.mainGroupModel()->index(row).data(ComboBoxListModel::TextRole).toString());
    QCOMPARE(names, picker);
    // Filling again changes nothing more than clearing and restoring the same group.
    changed.clear();
    // A second run must give the same group and the same number of entries. A refill that appended
    // to the old entries would double them.
    model.fillMainGroups();
    QCOMPARE(model.mainGroup(), kept);
    QCOMPARE(model.mainGroupModel()->rowCount(), picker.size());
}

// After a load the editor asks for its counters and reads its stops, miles by state
// and movements; the stops count as loaded again once they arrive.
void TestOrderModel::afterLoadReadsTheTables()
{
    ClientSession session(*server);
    QVERIFY(session.signIn(*server));
    OrderModel model;
    model.setItemId(QStringLiteral("2"));
    server->clearJournal();
    QSignalSpy stopsLoaded(&model, &OrderModel::stopsLoadedChanged);
    // afterLoad is called by name, without loading the order itself, so the requests in the
    // journal come from this step alone.
    QVERIFY(QMetaObject::invokeMethod(&model, "afterLoad"));
    // The flag must be down as soon as the call returns, so nothing works with the stops of the
    // former order while the new ones are on their way.
    QVERIFY(!model.stopsLoaded());
    QVERIFY(model.loadingInfoTable());
    QTRY_VERIFY_WITH_TIMEOUT(model.stopsLoaded(), 10000);
    QTRY_COMPARE_WITH_TIMEOUT(model.iftaModel()->rowCount(), 5, 10000);
    QTRY_VERIFY_WITH_TIMEOUT(!model.loadingInfoTable(), 10000);
    // The history isn't read as a table here; its total of 4 comes from the counters.
    QTRY_COMPARE_WITH_TIMEOUT(model.historyModel()->totalCount(), 4, 10000);
    // The editor's own counters request names no tabs; the tables' selects ask for theirs.
    int ownCounters = 0;
    // Both kinds of counters requests use the same path, so they are told apart by the query item
    // "tabs".
    for (const QJsonValue &entry : sent(QStringLiteral("orders/2/counters"))) {
        if (!QUrlQuery(entry.toObject().value("query").toString()).hasQueryItem(QStringLiteral("tabs")))
            ++ownCounters;
    }
    QCOMPARE(ownCounters, 1);
    // Exactly one request per table: a second one would mean that two reactions to the same load
    // each read the table.
    QCOMPARE(sent(QStringLiteral("orders/2/stops/list")).size(), 1);
    QCOMPARE(sent(QStringLiteral("orders/2/movements/list")).size(), 1);
    QCOMPARE(sent(QStringLiteral("order-ifta/2/list")).size(), 1);
    // After the load the list of known movement ids must have one entry per row, since later
    // reloads are compared with it.
    QCOMPARE(model.movements().value<QList<uint>>().size(), model.movementsModel()->rowCount());
}

void TestOrderModel::accountingActionsRunTheExport_data()
{
    QTest::addColumn<bool>("update");
    QTest::newRow("update") << true;
    QTest::newRow("unlink") << false;
}

// The order's accounting actions run the invoice export of the order's company: an
// update whose export data cannot be loaded fails with that message, an unlink
// removes the invoice's link.
void TestOrderModel::accountingActionsRunTheExport()
{
    // The two actions share their preparation, and the flag selects the call and the result that
    // is expected from it.
    QFETCH(bool, update);

    ClientSession session(*server);
    QVERIFY(session.signIn(*server));
    // The order's invoice is linked to company 1, whose connection is usable.
    server->script("GET", QStringLiteral("quickbooks/list"),
                   {answer(200, QJsonObject{{"items", QJsonArray{QJsonObject{{"companyId", 1}}}}})});
    // The update fails on purpose when it fetches the export data. That shows how a failure
    // travels to the editor without a real accounting connection.
    server->script("GET", QStringLiteral("quickbooks/invoices-export/1"), {answer(500, QJsonObject{{"error", "Export data locked"}})});
    server->script("POST", QStringLiteral("quickbooks/remove-item"), {answer(200, QJsonObject{{"removed", true}})});
    // Declared outside the inner block, so that it can still tell what happened to the processor
    // after the editor is gone.
    QPointer<IQBProcessor> processor;
    {
        OrderModel model;
        model.setItemId(QStringLiteral("2"));
        // The invoice is already linked to a company, so the user needn't choose one before the
        // action.
        QVERIFY(!model.qbInvoicingCompanyRequired());
        processor = model.qbProcessor();
        QVERIFY(qobject_cast<QBInvoicesProcessor *>(processor.data()));
        // The processor has no parent, so deleting the editor doesn't delete it as a child. It has
        // to be handed over for deletion, which the end of the test confirms.
        QVERIFY(!processor->parent());
        QSignalSpy done(&model, &EditModel::qbUpdated);
        if (update)
            model.updateQB(1);
        else
            model.unlinkQB(1);
        QVERIFY(done.wait(5000));
        // The first argument tells success and the second the action. The update fails and the
        // unlink succeeds, hence the negation.
        QCOMPARE(done.first().at(0).toBool(), !update);
        QCOMPARE(done.first().at(1).value<EditModel::QBEnabled>(), update ? EditModel::QBUpdate : EditModel::QBUnlink);
        // Only the start of the message is compared, as the cause is added after it.
        if (update)
            QVERIFY2(model.errorText().startsWith(QStringLiteral("The invoices to export could not be loaded: ")),
                     qPrintable(model.errorText()));
        else
            QCOMPARE(StandInServer::bodyOf(server->journal(QStringLiteral("quickbooks/remove-item"), "POST").first())
                         .value("itemType").toString(),
                     QStringLiteral("INVOICE"));
    }
    // The editor is destroyed by now. The check below waits, because deferred deletion takes place
    // when the event loop runs.
    server->clearScripts();
    // The editor hands its processor over for deletion when it goes.
    QTRY_VERIFY(!processor);
}

// The form for a cancelled load has the same kinds of fields as the order: amounts, account ids
// and dates. Its rules for writing are close to the order's but not the same.
void TestOrderModel::tonuFormWrites_data()
{
    QTest::addColumn<QByteArray>("property");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<int>("emitted");

    QTest::newRow("customer rate") << QByteArray("customerRate") << QVariant(150.0) << QVariant(150.0) << 1;
    QTest::newRow("rate unchanged") << QByteArray("driverRate") << QVariant(0.0) << QVariant(0.0) << 0;
    QTest::newRow("account id") << QByteArray("driverChargeAccountId") << QVariant("12") << QVariant("12") << 1;
    // Zero means no account here too, but the form compares after that conversion: no account over
    // no account is silent. The order's own ids notify in the same case, as the row "id 0 over
    // empty" in writeRules_data shows.
    QTest::newRow("account id 0 is none") << QByteArray("coDriverChargeAccountId") << QVariant("0") << QVariant("") << 0;
    // As with the order's ids, a text that is no number is kept.
    QTest::newRow("destination") << QByteArray("movementDestinationId") << QVariant("abc") << QVariant("abc") << 1;
    QTest::newRow("charge date") << QByteArray("driverChargeDate") << QVariant(QDate(2026, 3, 4)) << QVariant(QDate(2026, 3, 4)) << 1;
    QTest::newRow("movement end") << QByteArray("movementEndDate")
                                  << QVariant(QDateTime(QDate(2026, 3, 4), QTime(9, 0), Qt::UTC))
                                  << QVariant(QDateTime(QDate(2026, 3, 4), QTime(9, 0), Qt::UTC)) << 1;
}

void TestOrderModel::tonuFormWrites()
{
    QFETCH(QByteArray, property);
    QFETCH(QVariant, value);
    QFETCH(QVariant, stored);
    QFETCH(int, emitted);

    OrderModel model;
    QObject *form = model.tonuModel();
    // A new form isn't busy. The flag is looked at before anything is written.
    QVERIFY(!form->property("processing").toBool());
    // The signal's name is built from the property's, so each property tested here must have its
    // own signal of the form nameChanged without arguments.
    QSignalSpy spy(form, QByteArray("2" + property + "Changed()").constData());
    // A write is accepted even when the value is equal or is turned into none; the number of
    // signals tells the difference.
    QVERIFY(form->setProperty(property, value));
    QCOMPARE(spy.count(), emitted);
    QCOMPARE(form->property(property), stored);
}

// Which orders ask the server for their miles when a stop or a leg asks for a new
// route, and what a calculation in flight looks like.
void TestOrderModel::distanceRequests_data()
{
    // Six inputs decide whether the server is asked: the status, the two locations, the tender,
    // who asks, and whether the miles are needed at all. The last column is the decision.
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("pickupId");
    QTest::addColumn<QString>("deliveryId");
    QTest::addColumn<QString>("tenderId");
    QTest::addColumn<bool>("fromStops");
    QTest::addColumn<bool>("required");
    QTest::addColumn<bool>("asks");

    QTest::newRow("open order, both locations") << "Assigned" << "4" << "5" << "" << true << true << true;
    QTest::newRow("a leg asks") << "InProgress" << "4" << "5" << "" << false << true << true;
    // A quote may have no locations yet. The tender it came from is enough to have its miles
    // calculated.
    QTest::newRow("quote from a tender") << "Quote" << "" << "" << "9" << true << true << true;
    // A pickup alone makes no route, and there is no tender to fall back on.
    QTest::newRow("no delivery, no tender") << "Unassigned" << "4" << "" << "" << true << true << false;
    // Both locations are there, but a delivered order no longer has its miles recalculated.
    QTest::newRow("delivered") << "Delivered" << "4" << "5" << "" << true << true << false;
    // The signal is sent in this case too, with false as its argument. The editor must look at the
    // argument and not just react to the signal.
    QTest::newRow("not required") << "Assigned" << "4" << "5" << "" << true << false << false;
    QTest::newRow("a leg, not required") << "Assigned" << "4" << "5" << "" << false << false << false;
}

void TestOrderModel::distanceRequests()
{
    QFETCH(QString, status);
    QFETCH(QString, pickupId);
    QFETCH(QString, deliveryId);
    QFETCH(QString, tenderId);
    QFETCH(bool, fromStops);
    QFETCH(bool, required);
    QFETCH(bool, asks);

    ClientSession session(*server);
    QVERIFY(session.signIn(*server));
    OrderModel model;
    model.setItemId(QStringLiteral("3"));
    model.setStatus(OrderModel::Status(OrderModel::statusFromKey(status)));
    model.setPickupId(pickupId);
    model.setDeliveryId(deliveryId);
    model.setTenderId(tenderId);
    model.setLoadedMiles(300);
    model.setEmptyMiles(20);
    // A total of -1 marks a calculation in flight. Starting from it shows whether the editor
    // leaves it, replaces it with the reply, or goes back to the stored miles.
    model.setTotalMiles(-1);
    server->script("GET", QStringLiteral("orders/3"),
                   {answer(200, QJsonObject{{"emptyMiles", 12.5}, {"loadedMiles", 410}})});
    server->clearJournal();
    // The spy is made after the miles are set up, so the three writes above aren't counted.
    QSignalSpy miles(&model, &OrderModel::milesChanged);
    // Stops and movements have a signal of the same name, and both must lead to the same decision.
    if (fromStops)
        emit qobject_cast<OrderStopHttpTableModel *>(model.stopsModel())->updateDistanceRequired(required);
    else
        emit qobject_cast<MovementsHttpTableModel *>(model.movementsModel())->updateDistanceRequired(required);

    if (asks) {
        // Right after the request the total must read -1, so that a view doesn't show an outdated
        // distance as current.
        QCOMPARE(model.totalMiles(), -1.0);
        // The total isn't part of the reply; it is the sum of the two parts, 12.5 + 410 = 422.5.
        QTRY_COMPARE_WITH_TIMEOUT(model.totalMiles(), 422.5, 10000);
        QCOMPARE(model.emptyMiles(), 12.5);
        QCOMPARE(model.loadedMiles(), 410.0);
        // The reply changes three values, but there are two notifications for the whole
        // calculation and not one per value.
        QCOMPARE(miles.count(), 2);
        QCOMPARE(sentTo(QStringLiteral("orders/3")).size(), 1);
        // The miles come with the plain order, so the request has no query at all.
        QVERIFY(sentTo(QStringLiteral("orders/3")).first().toObject().value("query").toString().isEmpty());
    } else if (required) {
        // Nothing is asked; a calculation left in flight shows the stored miles.
        QCOMPARE(model.totalMiles(), 320.0);
        // The total goes from -1 to 20 + 300 = 320, and that one change notifies once.
        QCOMPARE(miles.count(), 1);
    } else {
        // When the miles aren't needed nothing is touched, not even the mark of a calculation in
        // flight.
        QCOMPARE(model.totalMiles(), -1.0);
        QCOMPARE(miles.count(), 0);
    }
    if (!asks) {
        // A request that shouldn't be sent can only be noticed by waiting for it, so the test
        // gives it time to reach the server before it counts.
        QTest::qWait(200);
        QCOMPARE(sentTo(QStringLiteral("orders/3")).size(), 0);
    }
    server->clearScripts();
}

// Two calculations in a row: only the second one's reply counts; a failed one
// reports and keeps the miles known.
void TestOrderModel::distanceKeepsTheLatestReply()
{
    ClientSession session(*server);
    QVERIFY(session.signIn(*server));
    OrderModel model;
    model.setItemId(QStringLiteral("3"));
    model.setStatus(OrderModel::Status::Assigned);
    model.setPickupId(QStringLiteral("4"));
    model.setDeliveryId(QStringLiteral("5"));
    // The first call's answer comes late, after the second one's: it must not win.
    // The second call waits until the first has reached the server, so each call
    // gets its own answer whichever connection the client uses.
    QJsonObject late = answer(200, QJsonObject{{"emptyMiles", 1}, {"loadedMiles", 1}});
    // The delay brings the first answer in behind the second. Its miles, 1 and 1, would make a
    // total of 2, which is easily told from 230.
    late.insert("delayMs", 300);
    server->script("GET", QStringLiteral("orders/3"),
                   {late, answer(200, QJsonObject{{"emptyMiles", 30}, {"loadedMiles", 200}})});
    QSignalSpy miles(&model, &OrderModel::milesChanged);
    model.updateOrderDistance();
    QTRY_COMPARE_WITH_TIMEOUT(sentTo(QStringLiteral("orders/3")).size(), 1, 10000);
    model.updateOrderDistance();
    QTRY_COMPARE_WITH_TIMEOUT(model.totalMiles(), 230.0, 10000);
    QTRY_COMPARE_WITH_TIMEOUT(sentTo(QStringLiteral("orders/3")).size(), 2, 10000);
    // The pause is longer than the delay of 300 ms, so the late answer has arrived by the time the
    // total is checked again.
    QTest::qWait(500);
    QCOMPARE(model.totalMiles(), 230.0);
    QCOMPARE(miles.count(), 3);

    // The reply of an order the editor no longer shows is dropped.
    server->script("GET", QStringLiteral("orders/3"), {answer(200, QJsonObject{{"emptyMiles", 5}, {"loadedMiles", 5}})});
    model.updateOrderDistance();
    // The editor moves to another order while the request for order 3 is under way.
    model.setItemId(QStringLiteral("4"));
    QTRY_COMPARE_WITH_TIMEOUT(sentTo(QStringLiteral("orders/3")).size(), 3, 10000);
    QTest::qWait(200);
    // The dropped reply would have made a total of 10. The total stays at -1, since no calculation
    // has finished for the order now shown.
    QCOMPARE(model.totalMiles(), -1.0);

    QSignalSpy errors(&model, &EditModel::error);
    server->script("GET", QStringLiteral("orders/4"), {answer(500, QJsonObject{{"message", "Routing is down"}})});
    // The parts are still 30 and 200 from the earlier reply, as changing the id alone doesn't
    // clear them. The failing request for order 4 must end the calculation and add them up again.
    model.updateOrderDistance();
    QVERIFY(errors.wait(10000));
    QCOMPARE(errors.first().first().toString(), QStringLiteral("Routing is down"));
    // A failure is no order of 0 miles: the known miles stay and make the total again.
    QCOMPARE(model.totalMiles(), 230.0);
    QCOMPARE(model.emptyMiles(), 30.0);
    QCOMPARE(model.loadedMiles(), 200.0);
    server->clearScripts();
}

// The customer's share of the accessorial charges and the bids waiting for
// approval follow their tables' reloads (the demo: order 1 bills both charges,
// 2 x 50 and 85; order 2 bills only the first; each has one bid, approved on order 1).
void TestOrderModel::accessorialAndBidCounts_data()
{
    QTest::addColumn<QString>("order");
    QTest::addColumn<double>("accessorial");
    QTest::addColumn<int>("unapproved");

    // The first charge is 2 x 50 = 100 and the second 85, which makes 185. The bid of this order
    // is approved, so none is waiting.
    QTest::newRow("both charges billed") << "1" << 185.0 << 0;
    // Only the first charge is billed to the customer, so 100 remains of the 185. The one bid
    // isn't approved and counts as waiting.
    QTest::newRow("one charge billed") << "2" << 100.0 << 1;
}

void TestOrderModel::accessorialAndBidCounts()
{
    QFETCH(QString, order);
    QFETCH(double, accessorial);
    QFETCH(int, unapproved);

    ClientSession session(*server);
    QVERIFY(session.signIn(*server));
    OrderModel model;
    model.setItemId(order);
    QVERIFY(QMetaObject::invokeMethod(&model, "updateChildModels"));
    // Both spies are in place before the tables are read, so the counts below include the first
    // load.
    QSignalSpy fees(&model, &OrderModel::accessorialFeesChanged);
    QSignalSpy bids(&model, &OrderModel::unapprovedBidsCountChanged);
    model.chargesModel()->select();
    model.bidsModel()->select();
    QTRY_COMPARE_WITH_TIMEOUT(model.accessorial(), accessorial, 10000);
    // The signal is awaited and not the number, because on order 1 the count is 0 before and after
    // and a check of the value alone would pass too early.
    QTRY_VERIFY_WITH_TIMEOUT(bids.count() >= 1, 10000);
    QCOMPARE(model.unapprovedBidsCount(), unapproved);
    QCOMPARE(fees.count(), 1);

    // A reload with the same charges rewrites nothing; the bid count is told again.
    const int told = int(bids.count());
    // The charges come back the same, so the amount is written as an equal value and stays silent.
    // The count of bids reports after each load, even when it hasn't changed.
    model.chargesModel()->select();
    model.bidsModel()->select();
    QTRY_VERIFY_WITH_TIMEOUT(bids.count() > told, 10000);
    // The reload of the bids may finish before that of the charges. The pause gives the charges
    // time to arrive before their silence is checked.
    QTest::qWait(200);
    QCOMPARE(fees.count(), 1);
    QCOMPARE(model.unapprovedBidsCount(), unapproved);
}

// A successful accounting update reads the invoice number again and shows the
// documents and history anew; a failed one does nothing.
void TestOrderModel::accountingFollowUp()
{
    ClientSession session(*server);
    QVERIFY(session.signIn(*server));
    OrderModel model;
    model.setItemId(QStringLiteral("2"));
    QVERIFY(QMetaObject::invokeMethod(&model, "updateChildModels"));
    server->clearJournal();
    // The signal is emitted directly, so no export has to run. A failed update must not cause a
    // request for the order.
    emit model.qbUpdated(false, EditModel::QBUpdate);
    QTest::qWait(200);
    QCOMPARE(sentTo(QStringLiteral("orders/2")).size(), 0);

    // The invoice number is assigned on the server's side, so the editor has to read the order
    // again to learn it.
    server->script("GET", QStringLiteral("orders/2"), {answer(200, QJsonObject{{"invoiceNumber", "INV-2002"}})});
    QSignalSpy invoice(&model, &OrderModel::invoiceNumberChanged);
    emit model.qbUpdated(true, EditModel::QBUpdate);
    // The number arrives with the reply, which makes this the sign that the follow-up has run.
    QVERIFY(invoice.wait(10000));
    QCOMPARE(model.invoiceNumber(), QStringLiteral("INV-2002"));
    // The update may have added entries to the history and the documents, so both must be asked
    // for again; the order of the two requests isn't fixed here.
    QTRY_COMPARE_WITH_TIMEOUT(sent(QStringLiteral("orders/2/history/list")).isEmpty(), false, 10000);
    QTRY_COMPARE_WITH_TIMEOUT(sent(QStringLiteral("orders/2/files")).isEmpty(), false, 10000);
    server->clearScripts();
}

// Opening an order reads its status and load number; an order that cannot be
// read, or an id that cannot name one, leaves it not loaded with the reason.
void TestOrderModel::loadShowsTheOrder_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QJsonObject>("reply");
    // This is a key and not a display text: the test turns it into the expected number with
    // statusFromKey.
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("loadNumber");
    QTest::addColumn<QString>("error");

    QTest::newRow("in progress") << "7" << answer(200, QJsonObject{{"status", "InProgress"}, {"loadNumber", "LN-7"}})
                                 << "InProgress" << "LN-7" << "";
    // "In Progress" is the display text and no key, so it gives -1, and the model must hold that
    // same number. The order still counts as read: the load number is taken and no error is shown.
    QTest::newRow("unknown status reads as none")
        << "7" << answer(200, QJsonObject{{"status", "In Progress"}, {"loadNumber", "LN-8"}}) << "In Progress" << "LN-8"
        << "";
    // After a failed load the editor keeps its defaults and shows the server's message.
    QTest::newRow("missing") << "7" << answer(404, QJsonObject{{"message", "Order not found"}}) << "Unassigned" << ""
                             << "Order not found";
    // The id is refused before anything is sent, with a message of the editor's own.
    QTest::newRow("id stepping out") << ".." << QJsonObject() << "Unassigned" << "" << "The order id is not valid.";
}

void TestOrderModel::loadShowsTheOrder()
{
    QFETCH(QString, id);
    QFETCH(QJsonObject, reply);
    QFETCH(QString, status);
    QFETCH(QString, loadNumber);
    QFETCH(QString, error);

    ClientSession session(*server);
    QVERIFY(session.signIn(*server));
    // The row with the bad id has no reply to script, and the same emptiness selects the check at
    // the end that no request was made.
    if (!reply.isEmpty())
        server->script("GET", QStringLiteral("orders/") + id, {reply});
    server->clearJournal();
    OrderModel model;
    model.load(id);
    // Loading must end in the failing cases as well; a flag left up would keep the editor waiting.
    QTRY_VERIFY_WITH_TIMEOUT(!model.loading(), 10000);
    QCOMPARE(model.status(), OrderModel::Status(OrderModel::statusFromKey(status)));
    QCOMPARE(model.loadNumber(), loadNumber);
    QCOMPARE(model.errorText(), error);
    // Whether the editor may save goes together with the error: with a reason shown it counts as
    // not loaded, otherwise as loaded.
    QCOMPARE(countsAsLoaded(model), error.isEmpty());
    if (reply.isEmpty())
        QCOMPARE(server->journal(QStringLiteral("orders/"), "GET").size(), 0);
    server->clearScripts();
}

// An order past Unassigned counts as loaded for saving only once its tracking
// settings were read, while the company tracks with Macropoint.
void TestOrderModel::loadedForSaving_data()
{
    QTest::addColumn<bool>("macropoint");
    QTest::addColumn<QString>("status");
    QTest::addColumn<bool>("loaded");

    QTest::newRow("unassigned") << true << "Unassigned" << true;
    // Saving now would write tracking settings that were never read over those on the server, so
    // the order doesn't count as loaded.
    QTest::newRow("assigned, tracking not read") << true << "Assigned" << false;
    QTest::newRow("assigned, tracking read") << true << "Assigned" << true;
    // Without Macropoint there are no tracking settings to wait for, so the order alone decides.
    QTest::newRow("assigned, no Macropoint") << false << "Assigned" << true;
}

void TestOrderModel::loadedForSaving()
{
    QFETCH(bool, macropoint);
    QFETCH(QString, status);
    QFETCH(bool, loaded);

    ClientSession session(*server);
    QVERIFY(session.signIn(*server));
    // The company's setting is shared, so it is on only while the editor is constructed and is
    // switched off straight afterwards, whatever becomes of the checks below.
    ConfigurationManager::instance().setServerValue(ConfigurationManager::MacropointEnabled, macropoint);
    OrderModel model;
    ConfigurationManager::instance().setServerValue(ConfigurationManager::MacropointEnabled, false);
    // The form has followed the setting back to off. The next line therefore sets the availability
    // on the form itself, independent of the shared setting.
    QCOMPARE(model.macropointModel()->macropointAvailable(), false);
    model.macropointModel()->setMacropointAvailable(macropoint);
    // Before the order is loaded the editor must not count as loaded, whichever row is running.
    QVERIFY(!countsAsLoaded(model));
    // The tracking order of order 3 cannot be read when it is to stay unread.
    if (macropoint && !loaded && status == QLatin1String("Assigned"))
        server->script("GET", QStringLiteral("orders/3/macropoint"), {answer(500)});
    model.load(QStringLiteral("3"));
    QTRY_VERIFY_WITH_TIMEOUT(!model.loading(), 10000);
    // The order itself was read, so a failure of the tracking request isn't shown as an error of
    // the order. It shows up only when the editor is asked whether it may save.
    QVERIFY(model.errorText().isEmpty());
    QVERIFY(!model.loadNumber().isEmpty());
    // The status is set after loading, so the row decides it and not the status that the demo
    // order has.
    model.setStatus(OrderModel::Status(OrderModel::statusFromKey(status)));
    QCOMPARE(countsAsLoaded(model), loaded);
    if (!loaded) {
        // A refused save still reports once through saved, so a caller that waits for the end of
        // the save isn't left hanging. The reason stands in the error text.
        QSignalSpy saved(&model, &EditModel::saved);
        model.save();
        QCOMPARE(saved.count(), 1);
        QCOMPARE(model.errorText(), QStringLiteral("The item was not loaded. Reload it before saving."));
    }
    server->clearScripts();
}

// The tracking form starts from the company's Macropoint setting, follows it, and
// offers only customers with an e-mail address.
void TestOrderModel::macropointForm()
{
    ClientSession session(*server);
    QVERIFY(session.signIn(*server));
    ConfigurationManager &config = ConfigurationManager::instance();
    // The setting is written before the editor is made, because the form takes its starting state
    // from it.
    config.setServerValue(ConfigurationManager::MacropointEnabled, true);
    OrderModel model;
    MacropointOrderModel *form = model.macropointModel();
    QVERIFY(form->macropointAvailable());
    QVERIFY(form->createOrder());
    QVERIFY(form->startTrackingEnabled());
    QCOMPARE(form->minTrackingDuration(), 1u);
    QSignalSpy available(form, &MacropointOrderModel::macropointAvailableChanged);
    // The form has to follow a change made while it exists, and must report it once. It also
    // leaves the shared setting off for later tests.
    config.setServerValue(ConfigurationManager::MacropointEnabled, false);
    QVERIFY(!form->macropointAvailable());
    QCOMPARE(available.count(), 1);

    QSignalSpy duration(form, &MacropointOrderModel::trackingDurationChanged);
    form->setTrackingDuration(24);
    // The same duration a second time is no change, so the count stays at 1.
    form->setTrackingDuration(24);
    QCOMPARE(duration.count(), 1);

    server->clearJournal();
    // The picker searches on the server, so the restriction to customers with an address has to be
    // part of the request.
    form->customersModel()->search();
    QTRY_COMPARE_WITH_TIMEOUT(server->journal(QStringLiteral("customers/list/search"), "GET").size(), 1, 10000);
    // A filter inside a query is percent-encoded. The text is decoded first, so that the check
    // doesn't depend on how it was encoded.
    const QString query = QUrl::fromPercentEncoding(
        server->journal(QStringLiteral("customers/list/search"), "GET").first().toObject().value("query").toString().toUtf8());
    QVERIFY2(query.contains(QStringLiteral("email")), qPrintable(query));
}

// The queue of tender rejections: reasons are set in place, the front is taken
// first, and an empty queue answers nothing.
void TestOrderModel::rejectionQueue()
{
    RejectTenderListModel queue;
    QAbstractItemModelTester tester(&queue, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QSignalSpy changes(&queue, &QAbstractItemModel::dataChanged);
    QSignalSpy removals(&queue, &QAbstractItemModel::rowsRemoved);

    // Taking from an empty queue gives the pair of 0 and no reason. A caller can use the id 0 as
    // the sign to stop, and no removal may be announced.
    QCOMPARE(queue.takeFirst(), qMakePair(0u, QString()));
    QCOMPARE(removals.count(), 0);

    queue.append(41, QStringLiteral("L-41"));
    // The reason is optional when a tender is added. It may be given at once or set later with
    // setReason.
    queue.append(42, QStringLiteral("L-42"), QStringLiteral("A13"));
    QCOMPARE(queue.rowCount(), 2);
    const QHash<int, QByteArray> roles = queue.roleNames();
    // The roles begin right after Qt::UserRole, which is 256. Views use the names and the code
    // below uses the numbers, so both have to stay in this order.
    QCOMPARE(roles.value(257), QByteArray("id"));
    QCOMPARE(roles.value(258), QByteArray("loadNumber"));
    QCOMPARE(roles.value(259), QByteArray("reason"));
    QCOMPARE(queue.data(queue.index(1), 258).toString(), QStringLiteral("L-42"));

    queue.setReason(0, QStringLiteral("A13"));
    QCOMPARE(changes.count(), 1);
    // The third argument of dataChanged lists the roles concerned. Naming just the reason saves
    // views from reading the id and load number again.
    QCOMPARE(changes.first().at(2).value<QList<int>>(), QList<int>{259});
    // Setting the reason it already has must not announce a change.
    queue.setReason(0, QStringLiteral("A13"));
    QCOMPARE(changes.count(), 1);
    // Only the reason is editable, and only in rows that are there.
    QVERIFY(!queue.setData(queue.index(0), 99, 257));
    // The queue has two rows, so index(5) is invalid and the write must be refused without
    // touching anything.
    QVERIFY(!queue.setData(queue.index(5), QStringLiteral("A1"), 259));
    // setReason takes a bare row number and returns nothing that is looked at here. A row that
    // isn't there is ignored without a signal.
    queue.setReason(7, QStringLiteral("A1"));
    QCOMPARE(changes.count(), 1);
    // The refused write of 99 must have left the id of the first tender at 41.
    QCOMPARE(queue.data(queue.index(0), 257).toUInt(), 41u);

    // The first tender added is the first one out, and it carries the reason that was set while it
    // waited.
    QCOMPARE(queue.takeFirst(), qMakePair(41u, QStringLiteral("A13")));
    QCOMPARE(removals.count(), 1);
    QCOMPARE(queue.rowCount(), 1);
    queue.clear();
    QCOMPARE(queue.rowCount(), 0);
    // After clearing, index(0) is invalid too, and reading it gives an invalid value and not
    // leftovers of the removed tender.
    QVERIFY(!queue.data(queue.index(0), 257).isValid());
}

// Supplies main(), which creates the application object and runs the test class. The moc output is
// included below it because the class with Q_OBJECT is declared in a source file and not in a
// header.
QTEST_MAIN(TestOrderModel)
#include "tst_ordermodel.moc"
