// The fuel-card transaction editor and the providers' original-transaction records
// against the stand-in: what each provider's record reads from its keys, the load
// order and the driver-group list, amounts, the owner charge and the driver's
// discount, save bodies, and the road the transaction page takes through the demo.
#include "../network/networkfixture.h"
#include "core/network/httpresultparser.h"
#include "core/settings/configurationmanager.h"
#include "editmodelwaits.h"
#include "gui/models/fuelcards/comdatafuelcardmodel.h"
#include "gui/models/fuelcards/compassfuelcardmodel.h"
#include "gui/models/fuelcards/efsfuelcardmodel.h"
#include "gui/models/fuelcards/fleetonefuelcardmodel.h"
#include "gui/models/fuelcards/fuelcardsprovidersmodel.h"
#include "gui/models/fuelcards/fuelcardtransactionsmodel.h"
#include "gui/models/fuelcards/lovesfuelcardmodel.h"
#include "gui/models/fuelcards/motivefuelcardmodel.h"
#include "gui/models/fuelcards/pilotflyjfuelcardmodel.h"
#include "gui/models/fuelcards/quikqfuelcardmodel.h"
#include "gui/models/fuelcards/relayfuelcardmodel.h"
#include "gui/models/fuelcards/tcsfuelcardmodel.h"
#include "gui/models/pickers/comboboxlistmodel.h"
#include "gui/models/pickers/multicomboboxmodel.h"
#include "temporaryhome.h"

#include <QAbstractItemModelTester>
#include <QMetaEnum>
#include <QPointer>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Turns the class name held in a data row into a fresh record with no parent, owned by the
// returned pointer. The comparison is exact, so a row for a new record class needs its branch here
// before recordFill() or recordUnusable() can use it.
std::unique_ptr<FuelCardTransactionModel> makeRecord(const QString &className)
{
    if (className == u"CompassFuelCardModel")
        return std::make_unique<CompassFuelCardModel>();
    if (className == u"LovesFuelCardModel")
        return std::make_unique<LovesFuelCardModel>();
    if (className == u"MotiveFuelCardModel")
        return std::make_unique<MotiveFuelCardModel>();
    if (className == u"PilotFlyJFuelCardModel")
        return std::make_unique<PilotFlyJFuelCardModel>();
    if (className == u"QuikqFuelCardModel")
        return std::make_unique<QuikqFuelCardModel>();
    if (className == u"RelayFuelCardModel")
        return std::make_unique<RelayFuelCardModel>();
    if (className == u"TcsFuelCardModel")
        return std::make_unique<TcsFuelCardModel>();
    if (className == u"EfsFuelCardModel")
        return std::make_unique<EfsFuelCardModel>();
    if (className == u"ComdataFuelCardModel")
        return std::make_unique<ComdataFuelCardModel>();
    if (className == u"FleetOneFuelCardModel")
        return std::make_unique<FleetOneFuelCardModel>();
    // An unlisted name gives null. The two callers use the result without testing it, so a
    // misspelt class name in a data row ends the run in a crash rather than in a failed check.
    return nullptr;
}

// The provider's record as the reply reader hands it over: ISO date-time texts
// become the configured zone's wall clock.
QVariantMap asRead(const QJsonObject &record)
{
    QVariantMap map;
    // Strings alone pass through textValue(); numbers, booleans, arrays and objects keep their
    // JSON kind. recordValueKinds() needs that, because it hands an array to a numeric field and
    // an object to a text field.
    for (auto it = record.begin(); it != record.end(); ++it)
        map.insert(it.key(), it->isString() ? HttpResultParser::textValue(it->toString()) : it->toVariant());
    return map;
}

// A server time as the reply reader shows it: the configured zone's wall clock.
QDateTime wallClock(const QString &text)
{
    // The value goes through its text form and is parsed back as ISO. A text without an offset
    // parses as local time, so the expected moment is a wall clock like the one a record holds,
    // not a UTC instant.
    return QDateTime::fromString(HttpResultParser::textValue(text).toString(), Qt::ISODateWithMs);
}

// Gives the checked ids as texts in a fixed order, so that a test can compare them with a plain
// list whatever order the model returns them in.
QStringList checkedOf(const MultiComboBoxModel &model)
{
    QStringList ids;
    for (const QVariant &value : model.checkedValues())
        ids.append(value.toString());
    // The sort is by text, not by number: "10" would come before "3". Expected lists have to be
    // written in that order.
    ids.sort();
    return ids;
}

// Renders every row as text=value, for example "Fuel=1", so one comparison covers the texts, the
// values and the row order. The kind of the value is lost on the way: a number 0 and a text "0"
// both print as 0.
QStringList comboRows(const ComboBoxListModel &model)
{
    QStringList rows;
    for (int row = 0; row < model.rowCount(); ++row) {
        const QModelIndex index = model.index(row);
        rows.append(index.data(ComboBoxListModel::TextRole).toString() + u'=' +
                    index.data(ComboBoxListModel::ValueRole).toString());
    }
    return rows;
}

} // namespace

// Holds what the test functions share, with three lifetimes: the home and the server last for the
// whole run, the demo from its first use, the session for one test function or data row. Members
// are destroyed in reverse order, so the session goes before the servers, and the home goes last.
class TestFuelCardTransactions : public QObject
{
    Q_OBJECT

    std::unique_ptr<TemporaryHome> home;
    // Shared by all functions. init() drops its scripts and its journal but does not put stored
    // records back, so the driver saved by standInDiscount() and the transaction saved by
    // transactionPageWalk() stay changed for whatever runs after them.
    std::unique_ptr<StandInServer> server;
    // The stand-in as ./run starts it, for the walks through the demo; made on first use.
    std::unique_ptr<StandInServer> demo;
    // The client's sign-in to the main server. Tests that work on the demo reset it first and open
    // a session of their own, so that the client is not signed in to two servers at once.
    std::unique_ptr<ClientSession> session;

    // Gives request headers for calls made straight to the server, past the client's models. Each
    // call signs in again, so a test with several requests keeps the result in a local.
    QList<StandInServer::Header> admin() const
    {
        return StandInServer::sessionHeaders(server->signIn(QLatin1String(StandInServer::kAdministrator),
                                                            server->demoPassword(),
                                                            QLatin1String(StandInServer::kFreightTenant)));
    }
    // Counts journal entries whose path ends with the given text. With "drivers/groups" a request
    // to drivers/groups counts, one to drivers/groups/3 would not.
    int calls(const QString &path, const QByteArray &method) const
    {
        int count = 0;
        for (const QJsonValue &entry : server->journal(path, method)) {
            if (entry.toObject().value("path").toString().endsWith(path))
                ++count;
        }
        return count;
    }
    // Gives the body of the latest matching request, which is what a test wants right after a
    // save. With no such request it gives an empty object, so a comparison of a key then fails
    // instead of reading past the end of the list.
    QJsonObject lastBody(const QString &path, const QByteArray &method) const
    {
        const QJsonArray calls = server->journal(path, method);
        return calls.isEmpty() ? QJsonObject() : StandInServer::bodyOf(calls.last());
    }
    // Asks for four fields of at most 500 transactions, in the order the server lists them.
    // Transactions beyond that limit would not be found by demoId() or by transactionPageWalk().
    QJsonArray demoTransactions() const
    {
        return server->call("GET", "fuel-card-transactions/list?limit=500&fields=id,provider,cardNumber,type", {}, admin())
            .object().value("items").toArray();
    }
    // Gives the id of the first listed transaction of this provider, or an empty string when there
    // is none. The number is read as a 64-bit integer before it becomes text, because a double
    // formatted as text can turn into exponent form.
    QString demoId(const QString &provider) const
    {
        for (const QJsonValue &item : demoTransactions()) {
            if (item.toObject().value("provider").toString() == provider)
                return QString::number(item.toObject().value("id").toInteger());
        }
        return {};
    }
    // Scripts the reply for transaction 41, so tests using this helper load "41". The last
    // argument lets one reply serve repeated loads: groupListOnceQueuedAndAfterFailure() loads 41
    // several times from a single script.
    void scriptTransaction(const QJsonObject &row) const
    {
        server->script("GET", "fuel-card-transactions/41", {answer(200, row)}, true);
    }

private slots:
    // Qt Test calls initTestCase() once, then init() and cleanup() around every test function and
    // every data row. The functions run in the order they are declared here, which matters where
    // one leaves changed records on a server.
    void initTestCase();
    void init();
    void cleanup();

    void recordFill_data();
    void recordFill();
    void recordUnusable_data();
    void recordUnusable();
    void recordValueKinds();
    void recordDatesInZone();
    void recordLists();
    void recordNeverSaves();

    // These drive the transaction editor itself, mostly on replies scripted for transaction 41, so
    // each expected value can be traced to the row in the test.
    void loadOrderAndQuery();
    void groupListOnceQueuedAndAfterFailure();
    void providerRecordClass_data();
    void providerRecordClass();
    void reloadReplacesRecord();
    void badTransactionInput();
    void amounts_data();
    void amounts();
    void loadedOwnerCharge_data();
    void loadedOwnerCharge();
    void driverPick_data();
    void driverPick();
    void driverDiscount();
    void saveBodies_data();
    void saveBodies();

    // From here on the server's own seeded records are used instead of scripted replies, so the
    // expected numbers depend on that data and on what earlier functions saved.
    void standInDiscount_data();
    void standInDiscount();
    void standInDriverLists();
    void standInGroupsForTransactionRights();
    void transactionPageWalk();
    // The last three pairs work on the demo server. It is created once and kept, so transactions
    // added by one row are still there for the next, and the tests measure differences instead of
    // absolute sums.
    void demoTransactionsSaveThroughTheEditor_data();
    void demoTransactionsSaveThroughTheEditor();
    void editorTotalIsDeducted_data();
    void editorTotalIsDeducted();
    void paidByDriverIsNotDeducted_data();
    void paidByDriverIsNotDeducted();
};

// Creates the home before the server and before the client is prepared, so both start with it in
// place.
void TestFuelCardTransactions::initTestCase()
{
    home = std::make_unique<TemporaryHome>();
    server = std::make_unique<StandInServer>();
    // A failure here makes Qt Test skip all test functions, so a server that did not start is
    // reported once, with its own error text.
    QVERIFY2(server->isRunning(), qPrintable(server->errorString()));
    prepareClientFor(*server);
}

// Clears scripts and journal before signing in, in that order: a reply scripted by the previous
// row cannot reach the sign-in, and the request counts of a test start from nothing but that
// sign-in.
void TestFuelCardTransactions::init()
{
    server->clearScripts();
    server->clearJournal();
    session = std::make_unique<ClientSession>(*server);
    QVERIFY(session->signIn(*server));
}

// Runs after a failed check too, so no session survives into the next test. For the demo tests the
// pointer is already empty and the reset does nothing.
void TestFuelCardTransactions::cleanup()
{
    session.reset();
}

// Each record class reads its own keys (renamed where the provider's name differs)
// and the base amounts as its provider maps them, with one dataChanged() and one
// loaded(false); Motive reads silently and leaves the base at 0.
void TestFuelCardTransactions::recordFill_data()
{
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("page");
    QTest::addColumn<QJsonObject>("record");
    // The values must have the exact type of the property, since recordFill() compares the types
    // as well: 2.0 for a double, 123456u for an unsigned number, a QDate where the record keeps a
    // day.
    QTest::addColumn<QVariantMap>("expected");
    // The order is amount, discount, quantity, the same as in the list recordFill() builds from
    // the model.
    QTest::addColumn<QList<double>>("base");
    QTest::addColumn<bool>("announces");
    // Every row carries these three common keys. A provider that takes its amount or quantity from
    // another key shows it by giving something other than 11.5 and 7.
    const QJsonObject amounts{{"amount", 11.5}, {"discount", 2.25}, {"quantity", 7.0}};
    // Takes the object by value, so the shared amounts stay as they are for the next row. A key
    // present in both is replaced by the one in the second argument.
    auto with = [](QJsonObject object, const QJsonObject &more) {
        for (auto it = more.begin(); it != more.end(); ++it)
            object.insert(it.key(), it.value());
        return object;
    };
    // "transactionDate" is read into tranDate, and the "invoice" left out of the record must read
    // as an empty text, not as an invalid value. The three base amounts come from the common keys.
    QTest::newRow("Compass") << "CompassFuelCardModel" << "CompassFuelCardPage"
                             << with(amounts, {{"id", 5}, {"transactionDate", "2024-03-05T10:00:00"}, {"cardNumber", "C-1"},
                                               {"costPlusDiscount", 0.1}, {"defppg", 3.1}})
                             << QVariantMap{{"tranDate", wallClock("2024-03-05T10:00:00")}, {"cardNumber", "C-1"},
                                            {"costPlusDiscount", 0.1}, {"defppg", 3.1}, {"invoice", ""}}
                             << QList<double>{11.5, 2.25, 7} << true;
    // The amount is dieselGrossCost, 350.25 and not 11.5, and the quantity is dieselGallons, 85
    // and not 7; the discount stays with the common key. The whole number 2 has to arrive as the
    // double 2.0, and the absent fee as 0.0.
    QTest::newRow("Love's") << "LovesFuelCardModel" << "LovesFuelCardPage"
                            << with(amounts, {{"id", 5}, {"dieselGrossCost", 350.25}, {"dieselGallons", 85},
                                              {"quartsOfOil", 2}, {"driverCode", "D7"}})
                            << QVariantMap{{"quartsOfOil", 2.0}, {"driverCode", "D7"}, {"fee", 0.0}}
                            << QList<double>{350.25, 2.25, 85} << true;
    // The common amounts are in the record, yet the base values must stay 0, and no signal may
    // come. Code that waits for loaded() on this record class would wait in vain.
    QTest::newRow("Motive") << "MotiveFuelCardModel" << "MotiveFuelCardPage"
                            << with(amounts, {{"id", 5}, {"category2", "DEF"}, {"yourPrice3", 3.5}, {"netAmount1", 40}})
                            << QVariantMap{{"category2", "DEF"}, {"yourPrice3", 3.5}, {"netAmount1", 40.0}, {"cost1", 0.0}}
                            << QList<double>{0, 0, 0} << false;
    // The amount comes from "fuel". The row also crosses kinds: the text "123456" becomes an
    // unsigned number, the number 88 becomes the text "88", and the absent store number becomes 0.
    QTest::newRow("Pilot Flying J") << "PilotFlyJFuelCardModel" << "PilotFlyJFuelCardPage"
                                    << with(amounts, {{"id", 5}, {"fuel", 210}, {"odometer", "123456"}, {"vehicle", 88}})
                                    << QVariantMap{{"odometer", 123456u}, {"storeNumber", 0u}, {"vehicle", "88"}}
                                    << QList<double>{210, 2.25, 7} << true;
    QTest::newRow("QuikQ") << "QuikqFuelCardModel" << "QuikqFuelCardPage"
                           << with(amounts, {{"id", 5}, {"adjustedPpg", 3.859}, {"posTicketNumber", "P-9"}})
                           << QVariantMap{{"adjustedPpg", 3.859}, {"posTicketNumber", "P-9"}}
                           << QList<double>{11.5, 2.25, 7} << true;
    // "cardNumber" is read into integrationId. The record's own quantity property holds 7.0 while
    // the base class's quantity() stays 0, so reading through the property and through a base
    // pointer give different answers here.
    QTest::newRow("Relay") << "RelayFuelCardModel" << "RelayFuelCardPage"
                           << with(amounts, {{"id", 5}, {"cardNumber", "R-77"}, {"createdAt", "2024-03-05T08:00:00"}})
                           << QVariantMap{{"integrationId", "R-77"}, {"quantity", 7.0},
                                          {"createdAt", wallClock("2024-03-05T08:00:00")}}
                           << QList<double>{0, 0, 0} << true;
    // The quantity comes from fuelQuantity, 60, while amount and discount keep the common keys.
    QTest::newRow("TCS") << "TcsFuelCardModel" << "TcsFuelCardPage"
                         << with(amounts, {{"id", 5}, {"fuelQuantity", 60}, {"gasPpg", 3.2}, {"checkDriverInformation", "ok"}})
                         << QVariantMap{{"gasPpg", 3.2}, {"checkDriverInformation", "ok"}}
                         << QList<double>{11.5, 2.25, 60} << true;
    // transactionDate is a plain day here, unlike Compass's tranDate, so the expected value is a
    // QDate and a QDateTime at midnight would fail the type check.
    QTest::newRow("EFS") << "EfsFuelCardModel" << "EfsFuelCardPage"
                         << with(amounts, {{"id", 5}, {"transactionDate", "2024-03-05"}, {"useType", 2}, {"item", "ULSD"}})
                         << QVariantMap{{"transactionDate", QDate(2024, 3, 5)}, {"useType", 2}, {"item", "ULSD"}}
                         << QList<double>{11.5, 2.25, 7} << true;
    // Three keys are renamed on the way in: transactionNumberIndicator, numQuartsOil and
    // otherFuelPPG. The amount and quantity come from the tractor fuel keys, 300 and 80, and the
    // record's discount of 2.25 is not taken over, so the base discount is 0.
    QTest::newRow("Comdata") << "ComdataFuelCardModel" << "ComdataFuelCardPage"
                             << with(amounts, {{"id", 5}, {"costOfTractorFuel", 300}, {"numTractorGallons", 80},
                                               {"transactionNumberIndicator", 4}, {"numQuartsOil", 3}, {"cancelFlag", true},
                                               {"otherFuelPPG", 3.3}, {"recordIdentifier", "C1"}})
                             << QVariantMap{{"tranNumberIndicator", 4u}, {"quartsOil", 3.0}, {"cancelFlag", true},
                                            {"otherFuelPricePerGallon", 3.3}, {"recordIdentifier", "C1"}}
                             << QList<double>{300, 0, 80} << true;
    // dieselAmount and dieselGallons give 270.13 and 70, the discount stays with the common key,
    // and the absent second product code reads as an empty text.
    QTest::newRow("Fleet One") << "FleetOneFuelCardModel" << "FleetOneFuelCardPage"
                               << with(amounts, {{"id", 5}, {"dieselGallons", 70}, {"dieselAmount", 270.13},
                                                 {"productCode1", "7"}, {"netPPU", 3.779}})
                               << QVariantMap{{"productCode1", "7"}, {"netPPU", 3.779}, {"productCode2", ""}}
                               << QList<double>{270.13, 2.25, 70} << true;
}

// Fills one record from the row's JSON and checks its page address, the type and value of the
// named properties, the base amounts and the signals.
void TestFuelCardTransactions::recordFill()
{
    QFETCH(QString, className);
    QFETCH(QString, page);
    QFETCH(QJsonObject, record);
    QFETCH(QVariantMap, expected);
    QFETCH(QList<double>, base);
    QFETCH(bool, announces);
    const std::unique_ptr<FuelCardTransactionModel> model = makeRecord(className);
    // The page address is built from the row's page name, so renaming a QML page means changing
    // both the record class and the data row.
    QCOMPARE(model->viewSource(), "qrc:///qml/pages/edit/fuelcards/" + page + ".qml");
    QSignalSpy changed(model.get(), &EditModel::dataChanged);
    QSignalSpy loaded(model.get(), &EditModel::loaded);
    // Filling from a map is synchronous, which is why the spies are read right afterwards without
    // waiting.
    model->loadFromMap(asRead(record));
    for (auto it = expected.begin(); it != expected.end(); ++it) {
        const QVariant value = model->property(it.key().toLatin1());
        // The type is checked before the value because QVariant compares numbers across types, so
        // 2 and 2.0 would count as equal. A property that does not exist gives an invalid variant
        // and fails here with its key in the message.
        QVERIFY2(value.metaType() == it->metaType(), qPrintable(it.key()));
        QCOMPARE(value, *it);
    }
    // Read through the base class's accessors, which is what sets these numbers apart from
    // same-named properties of the record.
    QCOMPARE((QList<double>{model->amount(), model->discount(), model->quantity()}), base);
    QCOMPARE(changed.size(), announces ? 1 : 0);
    QCOMPARE(loaded.size(), announces ? 1 : 0);
    // The guard is needed because first() on a spy that caught nothing must not be called.
    if (announces)
        QCOMPARE(loaded.first().first().toBool(), false);
}

// Without a non-zero "id" nothing is read; the signals still come.
void TestFuelCardTransactions::recordUnusable_data()
{
    // The rows differ in their id alone, apart from the empty record.
    QTest::addColumn<QJsonObject>("record");
    // A card number, an amount and gallons are present, so a record that read its keys in spite of
    // the bad id would show up as not blank.
    const QJsonObject keys{{"cardNumber", "X-1"}, {"amount", 9.0}, {"dieselGallons", 4}};
    auto withId = [&keys](const QJsonValue &id) {
        QJsonObject object = keys;
        object.insert("id", id);
        return object;
    };
    QTest::newRow("id 0") << withId(0);
    // It is the value that decides, not the JSON kind: recordValueKinds() shows the text "12"
    // accepted as an id, while "abc" gives no number and counts like 0.
    QTest::newRow("id not a number") << withId("abc");
    QTest::newRow("id null") << withId(QJsonValue::Null);
    QTest::newRow("id missing") << keys;
    QTest::newRow("empty") << QJsonObject();
}

void TestFuelCardTransactions::recordUnusable()
{
    QFETCH(QJsonObject, record);
    // Goes through five of the record classes, among them some that take their quantity from
    // dieselGallons and some that take it from "quantity".
    for (const char *className : {"CompassFuelCardModel", "LovesFuelCardModel", "EfsFuelCardModel",
                                  "ComdataFuelCardModel", "FleetOneFuelCardModel"}) {
        // A fresh model for each class, so the blanks compared below are its starting values left
        // untouched.
        const std::unique_ptr<FuelCardTransactionModel> model = makeRecord(QLatin1String(className));
        QSignalSpy changed(model.get(), &EditModel::dataChanged);
        QSignalSpy loaded(model.get(), &EditModel::loaded);
        model->loadFromMap(asRead(record));
        // For an unusable record loaded() still comes once, so whoever waits for the end of the
        // load is released, but dataChanged() does not come, as nothing was filled.
        QCOMPARE(changed.size(), 0);
        QCOMPARE(loaded.size(), 1);
        QCOMPARE(model->property("cardNumber").toString(), QString());
        QCOMPARE(model->amount(), 0.0);
        QCOMPARE(model->quantity(), 0.0);
    }
}

// Values of the wrong kind read as the kind's empty value; texts holding numbers
// read as the numbers and numbers shown as texts.
void TestFuelCardTransactions::recordValueKinds()
{
    PilotFlyJFuelCardModel pilot;
    // One record carries a wrong value in nearly every field, so the checks also show that a bad
    // field does not stop the ones after it from being read.
    pilot.loadFromMap(asRead({{"id", "12"}, {"fuel", "3.999"}, {"quantity", QJsonArray{1, 2}}, {"storeNumber", -4},
                              {"odometer", "12x"}, {"transactionNumber", 4294967296.0}, {"driver", 77.5},
                              {"transactionDate", "yesterday"}, {"cardDescription", QJsonObject{{"a", 1}}}}));
    // The id "12" must have been accepted for this to hold, since a record without a usable id
    // reads nothing.
    QCOMPARE(pilot.amount(), 3.999);
    QCOMPARE(pilot.quantity(), 0.0);
    // A negative number in an unsigned field becomes 0; a plain conversion would wrap -4 round to
    // 4294967292.
    QCOMPARE(pilot.property("storeNumber").toUInt(), 0u);
    // A text has to be a number as a whole: "12x" gives 0, not 12.
    QCOMPARE(pilot.property("odometer").toUInt(), 0u);
    // 4294967296 is one more than an unsigned 32-bit number can hold. It reads as 0 instead of
    // being cut down or held at the maximum.
    QCOMPARE(pilot.property("transactionNumber").toUInt(), 0u);
    QCOMPARE(pilot.property("driver").toString(), QString("77.5"));
    // A text that is no date leaves the field null, which the page can tell from a real moment.
    QVERIFY(pilot.property("transactionDate").toDateTime().isNull());
    QCOMPARE(pilot.property("cardDescription").toString(), QString());

    EfsFuelCardModel efs;
    // The text "2" is good enough for the numeric useType and "n/a" gives 0. The number 20240305
    // is not taken for 5 March 2024, although its digits spell that day: a date has to come as
    // text.
    efs.loadFromMap(asRead({{"id", 3}, {"useType", "2"}, {"fees", "n/a"}, {"transactionDate", 20240305}}));
    QCOMPARE(efs.property("useType").toInt(), 2);
    QCOMPARE(efs.property("fees").toDouble(), 0.0);
    QVERIFY(efs.property("transactionDate").toDate().isNull());

    ComdataFuelCardModel comdata;
    // Comdata does not read "discount" even when it is a proper number, as in its recordFill()
    // row. The text "true" counts as a set flag.
    comdata.loadFromMap(asRead({{"id", 3}, {"discount", 5.0}, {"cancelFlag", "true"}}));
    QCOMPARE(comdata.discount(), 0.0);
    QVERIFY(comdata.property("cancelFlag").toBool());
}

// 02:00 UTC on 5 March 2024 in a zone five hours behind is 4 March there: an EFS
// date and a Comdata original date take that day, Comdata and Fleet One
// date-times keep the time.
void TestFuelCardTransactions::recordDatesInZone()
{
    // The configuration is one object for the whole process, so a zone left behind would shift the
    // dates of every later test.
    ConfigurationManager &config = ConfigurationManager::instance();
    const QString zone = config.getStringValue(ConfigurationManager::TimeZone);
    config.setServerValue(ConfigurationManager::TimeZone, QStringLiteral("America/Bogota"));
    // Puts the previous zone back when the function ends, also when a failed check returns early.
    // The old value has to be read before the new one is set, as it is above.
    const auto restore = qScopeGuard([&] { config.setServerValue(ConfigurationManager::TimeZone, zone); });
    const QString instant = "2024-03-05T02:00:00Z";

    EfsFuelCardModel efs;
    // The instant passes through asRead() first, so the record receives a moment already moved to
    // the zone: 02:00 less five hours is 21:00 on 4 March.
    efs.loadFromMap(asRead({{"id", 1}, {"transactionDate", instant}}));
    QCOMPARE(efs.property("transactionDate").toDate(), QDate(2024, 3, 4));
    // A text holding a day alone must not be shifted. Taken as midnight UTC it would become 19:00
    // on 4 March and show the wrong day. Loading the same object again also shows that the later
    // record replaces the earlier one.
    efs.loadFromMap(asRead({{"id", 1}, {"transactionDate", "2024-03-05"}}));
    QCOMPARE(efs.property("transactionDate").toDate(), QDate(2024, 3, 5));
    // A map whose moment is still its text (a list row's) reads the same day.
    efs.loadFromMap({{"id", 1}, {"transactionDate", instant}});
    QCOMPARE(efs.property("transactionDate").toDate(), QDate(2024, 3, 4));
    // The same rule for a map that did not pass through asRead(): a raw instant is moved to the
    // zone, a raw day is left alone.
    efs.loadFromMap({{"id", 1}, {"transactionDate", "2024-03-05"}});
    QCOMPARE(efs.property("transactionDate").toDate(), QDate(2024, 3, 5));

    ComdataFuelCardModel comdata;
    // The same instant goes into both keys, so the two fields show the difference: transactionDate
    // keeps 21:00, while the original date, renamed to originalTransactionDate, keeps just the
    // day.
    comdata.loadFromMap(asRead({{"id", 1}, {"transactionDate", instant}, {"dateOfOriginalTransaction", instant}}));
    const QDateTime comdataTime = comdata.property("transactionDate").toDateTime();
    QCOMPARE(comdataTime.date(), QDate(2024, 3, 4));
    QCOMPARE(comdataTime.time(), QTime(21, 0));
    QCOMPARE(comdata.property("originalTransactionDate").toDate(), QDate(2024, 3, 4));

    FleetOneFuelCardModel fleetOne;
    // Fleet One's key is plain "date", and its property keeps the time of day.
    fleetOne.loadFromMap(asRead({{"id", 1}, {"date", instant}}));
    QCOMPARE(fleetOne.property("date").toDateTime().time(), QTime(21, 0));
}

// The lists the record pages show: EFS categories with the blank row first and
// no cash advance, Comdata's codes, Fleet One's three separate product lists.
void TestFuelCardTransactions::recordLists()
{
    EfsFuelCardModel efs;
    // The tester checks the model's consistency when it is attached and again on each change, and
    // reports violations as test failures.
    QAbstractItemModelTester efsTester(efs.typeModel());
    // Two rows share the value 0, the blank one and "Non Fuel", so a lookup by value depends on
    // their order.
    QCOMPARE(comboRows(*efs.typeModel()), (QStringList{" =0", "Non Fuel=0", "Fuel=1", "Reefer=2"}));
    // The first match wins: a record with useType 0 shows the blank row. Moving "Non Fuel" ahead
    // of it would change what the page shows for such records.
    QCOMPARE(efs.typeModel()->indexOfValue(0), 0);
    QVERIFY(efs.itemsModel());

    ComdataFuelCardModel comdata;
    // The list is fetched as a property, the way a QML page reaches it. The codes are texts, so
    // the leading zero of "01" has to survive.
    QCOMPARE(comboRows(*comdata.property("recordIdentifierModel").value<ComboBoxListModel *>()),
             (QStringList{" =01", "Cancelled=C1"}));
    QCOMPARE(comboRows(*comdata.property("serviceUsedModel").value<ComboBoxListModel *>()),
             (QStringList{"Full Service=F", "Mini service=M", "Self service=S", "Blended fuel=B", "Terminal Fuel=T",
                          "Not Applicable=N", "Wet Hose=W"}));
    // The blank row's value is an empty text, which prints as nothing after the equals sign.
    QCOMPARE(comboRows(*comdata.property("nonFundedItemModel").value<ComboBoxListModel *>()),
             (QStringList{" =", "Direct Bill Transaction=*", "Terminal Fuel Transaction=T"}));

    FleetOneFuelCardModel fleetOne;
    const QStringList products{" =", "Additives=0", "Tire repair=1", "Tire Purchase=4", "Parts=7", "Misc=9"};
    // A set of pointers: if two of the properties returned the same object it would end up with
    // fewer than three entries, even though the rows are equal. With a shared list, one product's
    // combo box would work on the same model as another's.
    QSet<QObject *> lists;
    for (const char *name : {"product1Model", "product2Model", "product3Model"}) {
        auto *list = fleetOne.property(name).value<ComboBoxListModel *>();
        QCOMPARE(comboRows(*list), products);
        lists.insert(list);
    }
    QCOMPARE(lists.size(), 3);
}

// A record is never saved to the server: save reports success at once and the
// record stays new.
void TestFuelCardTransactions::recordNeverSaves()
{
    TcsFuelCardModel tcs;
    // The map holds plain numbers, so it needs no pass through asRead().
    tcs.loadFromMap({{"id", 9}, {"fuelQuantity", 60}});
    bool success = false;
    // The return value says that the save came to an end, while success carries its result; both
    // are needed to tell a save that hangs from one that fails.
    QVERIFY(saveAndWait(tcs, &success));
    QVERIFY(success);
    // Reading a record with id 9 does not make 9 the model's own id, so it still counts as new
    // after the save.
    QVERIFY(tcs.isNew());
    // init() emptied the journal, so an entry for such a path could only come from this test.
    QVERIFY(server->journal("fuel-card", {}).isEmpty());
}

// The record is asked for with its extra data and merged groups, in that order;
// it is filled, announced, then the provider's record is filled, set read-only
// and announced before loaded().
void TestFuelCardTransactions::loadOrderAndQuery()
{
    // The row mixes kinds on purpose: the driver's id is a number, the truck's id is the text "0",
    // which has to read as no truck, and the original record travels inside extraData.
    scriptTransaction({{"id", 41}, {"cardNumber", "7083 9"}, {"provider", "EfsIMAP"}, {"type", "Fuel"},
                       {"driverId", 3}, {"truckId", "0"}, {"fuelCardTransactionId", 5501},
                       {"retailUnitPrice", 3.5}, {"quantity", 10}, {"amount", 35}, {"originalDiscount", 4},
                       {"extraData", QJsonObject{{"hasOwner", true},
                                                 {"originalTransaction", QJsonObject{{"id", 5501}, {"cardNumber", "E-1"}}}}}});
    FuelCardTransactionsModel model;
    QStringList order;
    // Each signal appends its name to one list, which turns the order of the signals into
    // something that can be compared. The name is copied into the lambda because the loop's
    // variables are gone when the signal fires.
    for (const auto &[signal, name] : {std::pair{&FuelCardTransactionsModel::driverIdChanged, "driverId"},
                                       std::pair{&FuelCardTransactionsModel::amountValuesChanged, "amounts"},
                                       std::pair{&FuelCardTransactionsModel::originalTransactionChanged, "original"}})
        connect(&model, signal, &model, [&order, name = QString(name)] { order.append(name); });
    connect(&model, &EditModel::dataChanged, &model, [&] { order.append("data"); });
    // At this point the record must already exist and be read-only, because a page reacting to
    // loaded() would otherwise show an editable or empty record. The macro returns from the lambda
    // alone, but the failure still counts.
    connect(&model, &EditModel::loaded, &model, [&] {
        order.append("loaded");
        QVERIFY(model.originalTransactionModel() && model.originalTransactionModel()->readOnly());
    });
    // A second connection to the same signal. Slots run in the order they were connected, so its
    // entry comes right after "original". When the signal announces that there is no record,
    // nothing is added.
    connect(&model, &FuelCardTransactionsModel::originalTransactionChanged, &model, [&] {
        if (FuelCardTransactionModel *record = model.originalTransactionModel())
            order.append(record->readOnly() ? "read-only" : "writable");
    });
    QVERIFY(loadAndSettle(model, "41"));
    QCOMPARE(model.errorText(), QString());
    // clearData's reset first, then the fill.
    const int fill = order.indexOf("loaded") - 5;
    // The fill makes six entries ending in "loaded", so it starts five before that one: were
    // "loaded" at index 8, the fill would begin at 3. mid() runs to the end of the list, so a
    // signal after loaded() would fail the check too.
    QCOMPARE(order.mid(fill), (QStringList{"driverId", "amounts", "data", "original", "read-only", "loaded"}));
    const auto items = StandInServer::queryOf(server->journal("fuel-card-transactions/41", "GET").last());
    // The parameters are compared by position, so adding one in front of them, or building the
    // query from a sorted map, breaks the check.
    QCOMPARE(items.value(0), (QPair<QString, QString>("extraData", "true")));
    QCOMPARE(items.value(1), (QPair<QString, QString>("relations", R"({"driverGroups":true})")));
    QCOMPARE(items.value(2), (QPair<QString, QString>("mergeRelations", "true")));
    QCOMPARE(model.cardNumber(), QString("7083 9"));
    QCOMPARE(model.type(), FuelCardTransactionsModel::Fuel);
    // 4 is the place of EfsIMAP in the provider enumeration; providerRecordClass_data() walks the
    // same numbers.
    QCOMPARE(model.provider(), 4u);
    // Ids are texts in the model: the number 3 becomes "3", and "0" for the truck becomes empty,
    // meaning none.
    QCOMPARE(model.driverId(), QString("3"));
    QCOMPARE(model.truckId(), QString());
    QCOMPARE(model.fuelCardTransactionId(), QString("5501"));
    QCOMPARE(model.originalTransactionModel()->property("cardNumber").toString(), QString("E-1"));
}

// The driver groups are fetched once per model; a load started while the fetch
// runs waits for it; a failed fetch is reported, lets the record load but
// counts the load as failed, and is asked for again.
void TestFuelCardTransactions::groupListOnceQueuedAndAfterFailure()
{
    // The transaction belongs to group 3, which can be checked in the list once the groups have
    // been fetched.
    scriptTransaction({{"id", 41}, {"cardNumber", "G-1"},
                       {"driverGroups", QJsonArray{QJsonObject{{"id", 3}}}}});
    // The replies are used in turn: the first fetch gets the error, the second the two groups.
    server->script("GET", "drivers/groups", {answer(500, QJsonObject{{"message", "Groups are down."}}),
                                             answer(200, QJsonArray{QJsonObject{{"id", 3}, {"name", "East"}},
                                                                    QJsonObject{{"id", 5}, {"name", "West"}}})}, true);
    FuelCardTransactionsModel model;
    QSignalSpy errors(&model, &EditModel::error);
    // Even with the groups failing, the transaction itself arrives and is filled, as the card
    // number below shows; the error text is what marks the load as failed.
    QVERIFY(loadAndSettle(model, "41"));
    QCOMPARE(errors.size(), 1);
    QVERIFY(errors.first().first().toString().contains("Groups are down."));
    QCOMPARE(errors.first().at(1).value<EditModel::MessageSize>(), EditModel::TextNormal);
    QCOMPARE(model.cardNumber(), QString("G-1"));
    QVERIFY(model.errorText().contains("Groups are down."));

    // Two loads at once: one fetch, the second load waits for it.
    QSignalSpy loaded(&model, &EditModel::loaded);
    // The failed fetch left no groups behind, so the first call asks for them again. The second
    // finds that fetch running and must wait for it instead of starting another.
    model.load("41");
    model.load("41");
    // Returns at the first loaded(), while the second load may still be under way.
    QVERIFY(loaded.wait(10000));
    // Lets the other load finish. The number of passes is limited, so a load that hangs leads to a
    // failed check below instead of an endless loop.
    for (int pass = 0; pass < 100 && model.loading(); ++pass)
        QCoreApplication::processEvents();
    // Two in all: the failed fetch and the single one that served both loads. Without the waiting
    // it would be three.
    QCOMPARE(calls("drivers/groups", "GET"), 2);
    QCOMPARE(model.driverGroupsModel()->rowCount(), 2);
    // The transaction's group is checked although the list arrived after the load had been asked
    // for.
    QCOMPARE(checkedOf(*model.driverGroupsModel()), QStringList{"3"});
    // A load that goes well clears the error text of the one before.
    QCOMPARE(model.errorText(), QString());

    // Neither another load nor a new transaction, asked for with an empty id, fetches the groups
    // again. The row count shows that the list was not appended to a second time either.
    QVERIFY(loadAndSettle(model, "41"));
    QVERIFY(loadAndSettle(model, QString()));
    QCOMPARE(calls("drivers/groups", "GET"), 2);
    QCOMPARE(model.driverGroupsModel()->rowCount(), 2);
}

// The provider's name decides the record class; None, an unknown name or one in
// another case gives none.
void TestFuelCardTransactions::providerRecordClass_data()
{
    QTest::addColumn<QJsonValue>("provider");
    QTest::addColumn<QString>("className");
    QTest::addColumn<uint>("value");
    // Indexed by the provider's number, so the order must follow the enumeration. Places 3 and 4
    // share the EFS record, and place 0, None, has no record.
    const char *classes[] = {"", "ComdataFuelCardModel", "CompassFuelCardModel", "EfsFuelCardModel", "EfsFuelCardModel",
                             "FleetOneFuelCardModel", "TcsFuelCardModel", "QuikqFuelCardModel", "LovesFuelCardModel",
                             "PilotFlyJFuelCardModel", "MotiveFuelCardModel", "RelayFuelCardModel"};
    const QMetaEnum providers = QMetaEnum::fromType<FuelCardsProvidersModel::Provider>();
    // The enumeration's own key names are sent as the provider's text, which ties the names the
    // server uses to the enumerators. A provider added to the enumeration needs a class name above
    // and a higher bound here.
    for (int value = 0; value <= 11; ++value)
        QTest::newRow(providers.valueToKey(value)) << QJsonValue(providers.valueToKey(value))
                                                   << QString(classes[value]) << uint(value);
    // An unrecognised provider reads as the unsigned form of -1, which is 4294967295 and so
    // distinct from None, which is 0.
    QTest::newRow("unknown") << QJsonValue("Wex") << QString() << uint(-1);
    QTest::newRow("other case") << QJsonValue("efsIMAP") << QString() << uint(-1);
    // 4 is the number of EfsIMAP, but the provider is recognised by name and not by number.
    QTest::newRow("a number") << QJsonValue(4) << QString() << uint(-1);
    QTest::newRow("missing") << QJsonValue(QJsonValue::Undefined) << QString() << uint(-1);
}

void TestFuelCardTransactions::providerRecordClass()
{
    QFETCH(QJsonValue, provider);
    QFETCH(QString, className);
    QFETCH(uint, value);
    QJsonObject row{{"id", 41},
                    {"extraData", QJsonObject{{"originalTransaction", QJsonObject{{"id", 8}, {"cardNumber", "P-8"}}}}}};
    // The row without a provider leaves the key out altogether, which is a different case from a
    // key holding null.
    if (!provider.isUndefined())
        row.insert("provider", provider);
    scriptTransaction(row);
    FuelCardTransactionsModel model;
    QVERIFY(loadAndSettle(model, "41"));
    QCOMPARE(model.provider(), value);
    FuelCardTransactionModel *record = model.originalTransactionModel();
    // A null record gives an empty name, which matches the empty class name of None and of the
    // unrecognised rows.
    QCOMPARE(record ? QString::fromLatin1(record->metaObject()->className()) : QString(), className);
    if (record) {
        // The transaction model is the record's parent, so Qt deletes the record along with it,
        // and nobody else may delete it.
        QCOMPARE(record->parent(), &model);
        QVERIFY(record->readOnly());
    }
}

// Every load replaces the record: an imported transaction after another gets a
// new object, a manual one or a new transaction none, and starts from empty fields.
void TestFuelCardTransactions::reloadReplacesRecord()
{
    const QJsonObject original{{"id", 8}, {"driverName", "M. Diaz"}};
    // Transaction 41 has a provider, a card number and a provider transaction id; 42 below has
    // none of them. Going from one to the other shows whether values linger.
    server->script("GET", "fuel-card-transactions/41",
                   {answer(200, QJsonObject{{"id", 41}, {"provider", "Motive"}, {"cardNumber", "M-1"}, {"quantity", 5},
                                            {"fuelCardTransactionId", 77},
                                            {"extraData", QJsonObject{{"originalTransaction", original}}}})}, true);
    server->script("GET", "fuel-card-transactions/42",
                   {answer(200, QJsonObject{{"id", 42}, {"provider", "None"}, {"invoice", "H-2"}})}, true);
    FuelCardTransactionsModel model;
    QVERIFY(loadAndSettle(model, "41"));
    // A QPointer turns null when its object is destroyed, so it can tell whether the old record is
    // really gone, where a plain pointer would dangle.
    QPointer<FuelCardTransactionModel> first = model.originalTransactionModel();
    QVERIFY(first);
    QCOMPARE(first->property("driverName").toString(), QString("M. Diaz"));
    QVERIFY(loadAndSettle(model, "41"));
    // The second load of the same transaction must have deleted the first record and not just
    // filled it again; code holding a record across a load has to expect this.
    QVERIFY(!first);
    QVERIFY(model.originalTransactionModel());

    QSignalSpy announced(&model, &FuelCardTransactionsModel::originalTransactionChanged);
    QVERIFY(loadAndSettle(model, "42"));
    // Dropping the record is announced once, so a page bound to it can let go of it.
    QCOMPARE(announced.size(), 1);
    QCOMPARE(model.originalTransactionModel(), nullptr);
    // Transaction 42 sends no card number, so an empty one here means the fields were cleared
    // before the fill.
    QCOMPARE(model.cardNumber(), QString());
    QCOMPARE(model.fuelCardTransactionId(), QString());
    QCOMPARE(model.invoice(), QString("H-2"));

    // Goes back to the imported transaction, so that the new one below starts from a filled model
    // and has something to clear.
    QVERIFY(loadAndSettle(model, "41"));
    QVERIFY(model.originalTransactionModel());
    QVERIFY(loadAndSettle(model, QString()));
    QVERIFY(model.isNew());
    QCOMPARE(model.originalTransactionModel(), nullptr);
    QCOMPARE(model.quantity(), 0.0);
    // A new transaction has provider 0, None, and not the 4294967295 that a loaded row without a
    // provider gets.
    QCOMPARE(model.provider(), 0u);
    QCOMPARE(model.fuelCardTransactionId(), QString());
}

// What a server might send that is not what it should: no crash, the defaults,
// and an unknown category sent back as it came.
void TestFuelCardTransactions::badTransactionInput()
{
    // The original record comes as a list and as a text where an object is expected.
    for (const QJsonValue &original : {QJsonValue(QJsonArray{QJsonObject{{"id", 3}}}), QJsonValue("id=3")}) {
        scriptTransaction({{"id", 41}, {"provider", "LOVEs"}, {"quantity", "-4"}, {"retailUnitPrice", "3.999"},
                           {"type", "Diesel"}, {"extraData", QJsonObject{{"originalTransaction", original}}}});
        FuelCardTransactionsModel model;
        QVERIFY(loadAndSettle(model, "41"));
        // The record object depends on the provider's name alone, so it is made even when its data
        // is unusable, and stays blank.
        QVERIFY(model.originalTransactionModel());
        QCOMPARE(model.originalTransactionModel()->property("cardNumber").toString(), QString());
        // The text "-4" reads as a number and keeps its sign; the model does not hold the quantity
        // at 0.
        QCOMPARE(model.quantity(), -4.0);
        QCOMPARE(model.retailUnitPrice(), 3.999);
        // A category the client does not know is -1, outside the enumeration.
        QCOMPARE(int(model.type()), -1);
        bool success = false;
        server->script("PUT", "fuel-card-transactions/41", {answer(200, QJsonObject{{"id", 41}})});
        QVERIFY(saveAndWait(model, &success));
        QVERIFY(success);
        // The original text must be kept beside the -1, otherwise saving an unrelated change would
        // wipe the category on the server.
        QCOMPARE(lastBody("fuel-card-transactions/41", "PUT").value("type"), QJsonValue("Diesel"));
    }
}

// Recalculation: fees, discount and quantity from the retail price while there
// is one, else from your price; the amount recalculates nothing; NaN counts as 0.
void TestFuelCardTransactions::amounts_data()
{
    QTest::addColumn<QList<double>>("start"); // retail, your, quantity, discount
    QTest::addColumn<QString>("write");
    QTest::addColumn<double>("value");
    QTest::addColumn<QList<double>>("expected"); // amount, your, retail
    // NaN is what an emptied number field can hand over; the rows below pin down what the model
    // does with it.
    const double nan = std::nan("");
    // 3.999 x 100 is 399.90. Your price is the retail price less the discount per unit: 3.999 - 20
    // / 100 = 3.799.
    QTest::newRow("retail, discount") << QList<double>{0, 0, 100, 20} << "retailUnitPrice" << 3.999
                                      << QList<double>{399.90, 3.799, 3.999};
    // 500 over 100 units is 5.00 each, more than the price of 3.999, so your price stops at 0
    // instead of going to -1.001.
    QTest::newRow("retail, discount above amount") << QList<double>{3.999, 0, 100, 0} << "discount" << 500.0
                                                   << QList<double>{399.90, 0, 3.999};
    // With no quantity the discount cannot be spread over units, so your price becomes 0 without a
    // division by zero, and the loaded 3.0 is lost because the retail price is in charge.
    QTest::newRow("retail, no quantity") << QList<double>{3.999, 3.0, 10, 20} << "quantity" << 0.0
                                         << QList<double>{0, 0, 3.999};
    // Without a retail price your price decides: 2.5 x 10 is 25. The discount does not lower it,
    // and the retail price takes the same 2.5.
    QTest::newRow("your price drives without retail") << QList<double>{0, 2.5, 10, 0} << "discount" << 5.0
                                                      << QList<double>{25, 2.5, 2.5};
    // Writing your price overrides a retail price already there: 4.0 is replaced by 3.1, and the
    // amount is 3.1 x 2 = 6.20.
    QTest::newRow("your price, retail replaced") << QList<double>{4.0, 0, 2, 0} << "yourUnitPrice" << 3.1
                                                 << QList<double>{6.20, 3.1, 3.1};
    // With a quantity of 0 the retail price is not filled from your price and stays 0, unlike in
    // the row above.
    QTest::newRow("your price, no quantity") << QList<double>{0, 0, 0, 0} << "yourUnitPrice" << 3.1
                                             << QList<double>{0, 3.1, 0};
    // The fees are no part of the amount: 3.0 x 10 stays 30, and your price is 3.0 - 3 / 10 = 2.7.
    // Writing them merely sets off the recalculation.
    QTest::newRow("fees recalculate") << QList<double>{3.0, 0, 10, 3} << "fees" << 2.0
                                      << QList<double>{30, 2.7, 3.0};
    // An amount typed by hand stands, although 3.0 x 10 would give 30, until another field is
    // written.
    QTest::newRow("amount alone") << QList<double>{3.0, 2.9, 10, 0} << "amount" << 12.0
                                  << QList<double>{12, 2.9, 3.0};
    QTest::newRow("NaN quantity counts as 0") << QList<double>{3.0, 0, 10, 0} << "quantity" << nan
                                              << QList<double>{0, 0, 3.0};
    // The retail price itself stays NaN, while the amount and your price come out as 0; the loaded
    // 2.0 x 4 is not used.
    QTest::newRow("NaN retail: your price drives") << QList<double>{3.0, 2.0, 4, 0} << "retailUnitPrice" << nan
                                                   << QList<double>{0, 0, nan};
}

void TestFuelCardTransactions::amounts()
{
    QFETCH(QList<double>, start);
    QFETCH(QString, write);
    QFETCH(double, value);
    QFETCH(QList<double>, expected);
    // No row expects an amount of -1, so none can pass on the loaded amount alone.
    scriptTransaction({{"id", 41}, {"retailUnitPrice", start[0]}, {"yourUnitPrice", start[1]}, {"quantity", start[2]},
                       {"discount", start[3]}, {"amount", -1}});
    FuelCardTransactionsModel model;
    QVERIFY(loadAndSettle(model, "41"));
    QSignalSpy changed(&model, &FuelCardTransactionsModel::amountValuesChanged);
    // The field is written by name, as QML does it. setProperty() gives false for an undeclared
    // name, which would expose a typing slip in a data row.
    QVERIFY(model.setProperty(write.toLatin1(), value));
    // One write gives one signal even when it changes the amount and both prices, so the page does
    // not see a half-finished state.
    QCOMPARE(changed.size(), 1);
    // QCOMPARE allows doubles a tiny relative difference, but an expected 0 has to be met exactly.
    QCOMPARE(model.amount(), expected[0]);
    QCOMPARE(model.yourUnitPrice(), expected[1]);
    // NaN is not equal to itself, so it needs a check of its own.
    if (std::isnan(expected[2]))
        QVERIFY(std::isnan(model.retailUnitPrice()));
    else
        QCOMPARE(model.retailUnitPrice(), expected[2]);
    // The same value again is no change, except a NaN.
    model.setProperty(write.toLatin1(), value);
    // The setter recognises an unchanged value by comparing. NaN never compares equal, so writing
    // it again signals a second time.
    QCOMPARE(changed.size(), std::isnan(value) ? 2 : 1);
}

// On load, with an owner the driver's fuel-card deduction offers the owner
// charge (Owner and Driver, and a missing or unknown key), without one never;
// the stored choice stands.
void TestFuelCardTransactions::loadedOwnerCharge_data()
{
    QTest::addColumn<QJsonValue>("deduct");
    QTest::addColumn<bool>("owner");
    QTest::addColumn<bool>("stored");
    QTest::addColumn<bool>("enabled");
    // Undefined marks the case where the row carries no driver at all.
    const QJsonValue missing(QJsonValue::Undefined);
    for (bool owner : {true, false}) {
        for (const auto &[deduct, name] : {std::pair{QJsonValue("None"), "None"}, std::pair{QJsonValue("Driver"), "Driver"},
                                          std::pair{QJsonValue("Owner"), "Owner"}, std::pair{missing, "missing"},
                                          std::pair{QJsonValue("owner"), "unknown"}}) {
            // Ten combinations, each with the stored choice on and off, make twenty rows. With an
            // owner everything except "None" enables the charge, including the lower-case "owner".
            // The string_view makes this a comparison of the text and not of pointers.
            for (bool stored : {true, false})
                QTest::addRow("%s, %s, stored %d", name, owner ? "owner" : "no owner", int(stored))
                    << deduct << owner << stored << (owner && name != std::string_view("None"));
        }
    }
}

void TestFuelCardTransactions::loadedOwnerCharge()
{
    QFETCH(QJsonValue, deduct);
    QFETCH(bool, owner);
    QFETCH(bool, stored);
    QFETCH(bool, enabled);
    QJsonObject row{{"id", 41}, {"driverId", 3}, {"payToOwner", stored},
                    {"extraData", QJsonObject{{"hasOwner", owner}}}};
    // For the undefined case the whole driver object is left out, not just its deduction.
    if (!deduct.isUndefined())
        row.insert("driver", QJsonObject{{"id", 3}, {"fuelCardDeducted", deduct}});
    scriptTransaction(row);
    FuelCardTransactionsModel model;
    QVERIFY(loadAndSettle(model, "41"));
    QCOMPARE(model.payToOwnerEnabled(), enabled);
    // The stored choice survives a disabled charge: without an owner and with payToOwner stored as
    // true it stays true. Picking a driver behaves differently, as driverPick() shows.
    QCOMPARE(model.payToOwner(), stored);
}

// A picked driver: with an owner Owner (2) checks and enables, Driver (1) enables,
// None (0) disables; without an owner both are off. The driver's groups are
// checked from the id list, empty parts kept. Clearing the driver takes it away.
void TestFuelCardTransactions::driverPick_data()
{
    QTest::addColumn<uint>("owner");
    QTest::addColumn<uint>("deduct");
    QTest::addColumn<bool>("pay");
    QTest::addColumn<bool>("enabled");
    for (uint owner : {1u, 0u}) {
        // 7 is outside the three known settings. It acts like Driver: with an owner the charge is
        // offered but not checked.
        for (uint deduct : {0u, 1u, 2u, 7u})
            QTest::addRow("owner %u, deduct %u", owner, deduct)
                << owner << deduct << (owner && deduct == 2) << (owner && deduct != 0);
    }
}

void TestFuelCardTransactions::driverPick()
{
    QFETCH(uint, owner);
    QFETCH(uint, deduct);
    QFETCH(bool, pay);
    QFETCH(bool, enabled);
    // The model is used without a load, so the groups are added by hand and no category is set.
    FuelCardTransactionsModel model;
    QAbstractItemModelTester tester(model.driverGroupsModel());
    model.driverGroupsModel()->addItem("East", 3, false);
    // West starts checked, although it is not among the driver's groups, so the pick has to
    // uncheck it as well as check the others.
    model.driverGroupsModel()->addItem("West", 5, true);
    model.driverGroupsModel()->addItem("North", 7, false);
    model.setDriverId("9");
    // The empty part between the commas must not stop the reading: 7 after it still gets checked.
    model.updateDriverRelatedFields(owner, deduct, "3,,7");
    QCOMPARE(model.payToOwner(), pay);
    QCOMPARE(model.payToOwnerEnabled(), enabled);
    QCOMPARE(checkedOf(*model.driverGroupsModel()), (QStringList{"3", "7"}));
    // Not fuel: no discount is asked for.
    QVERIFY(server->journal("discount-for-driver", "GET").isEmpty());

    // Created after the first setDriverId(), so it counts just the clearing.
    QSignalSpy driverChanged(&model, &FuelCardTransactionsModel::driverIdChanged);
    // The id "0" means no driver, like the truck's "0" on load. Clearing both switches off the
    // charge and unchecks it, so a choice made for one driver does not stay without him.
    model.setDriverId("0");
    QCOMPARE(driverChanged.size(), 1);
    QVERIFY(!model.payToOwner() && !model.payToOwnerEnabled());
}

// For fuel a picked driver's discount is asked for with the transaction's
// figures at two decimals; it replaces the discount and recalculates. A failed
// reply or one without a discount changes nothing it should not.
void TestFuelCardTransactions::driverDiscount()
{
    scriptTransaction({{"id", 41}, {"type", "Fuel"}, {"driverId", 12}, {"retailUnitPrice", 4.0}, {"quantity", 12.5},
                       {"amount", 50}, {"originalDiscount", 1.5}, {"fees", 2}, {"discount", 1.5}});
    FuelCardTransactionsModel model;
    QVERIFY(loadAndSettle(model, "41"));
    // Two replies used in turn, the first with a discount and the second an empty object.
    server->script("GET", "fuel-card-transactions/discount-for-driver",
                   {answer(200, QJsonObject{{"discount", 5.0}}), answer(200, QJsonObject{})});
    QSignalSpy amounts(&model, &FuelCardTransactionsModel::amountValuesChanged);
    QSignalSpy errors(&model, &EditModel::error);
    // No owner, no deduction and no groups, so that nothing but the discount request is at work.
    model.updateDriverRelatedFields(0, 0, QString());
    // The call returns before the reply is there; the amounts signal marks the moment the discount
    // has been applied.
    QVERIFY(amounts.wait(10000));
    const auto items = StandInServer::queryOf(server->journal("discount-for-driver", "GET").last());
    // The figures are texts with two decimals, so 50 goes out as "50.00" and 1.5 as "1.50". The
    // order of the parameters is checked too.
    QCOMPARE(items, (QList<QPair<QString, QString>>{{"driverId", "12"}, {"originalAmount", "50.00"},
                                                   {"originalDiscount", "1.50"}, {"originalQuantity", "12.50"},
                                                   {"originalFee", "2.00"}}));
    QCOMPARE(model.discount(), 5.0);
    // The recalculation follows the new discount: 4.0 - 5.0 / 12.5 = 3.6.
    QCOMPARE(model.yourUnitPrice(), 3.6);

    // A reply without a discount gives 0.
    model.updateDriverRelatedFields(0, 0, QString());
    QVERIFY(amounts.wait(10000));
    QCOMPARE(model.discount(), 0.0);
    // With a discount of 0 your price is back at the retail price, so the 5.0 from the earlier
    // reply does not linger.
    QCOMPARE(model.yourUnitPrice(), 4.0);
    QCOMPARE(errors.size(), 0);

    // Other categories ask nothing.
    model.setType(FuelCardTransactionsModel::Reefer);
    model.updateDriverRelatedFields(0, 0, QString());
    // Still the two requests made above for fuel; the Reefer pick added none.
    QCOMPARE(server->journal("discount-for-driver", "GET").size(), 2);
}

// The save body: every field of the transaction, the date only for a manual
// one (no provider transaction id); a new one is posted, a loaded one put.
void TestFuelCardTransactions::saveBodies_data()
{
    QTest::addColumn<bool>("imported");
    QTest::addColumn<bool>("isNew");
    // An imported new transaction has no row, since a new one has no provider transaction id yet.
    QTest::newRow("manual, new") << false << true;
    QTest::newRow("manual, loaded") << false << false;
    QTest::newRow("imported, loaded") << true << false;
}

void TestFuelCardTransactions::saveBodies()
{
    QFETCH(bool, imported);
    QFETCH(bool, isNew);
    const QDateTime when(QDate(2026, 5, 14), QTime(9, 30));
    FuelCardTransactionsModel model;
    model.driverGroupsModel()->addItem("East", 3, false);
    if (!isNew) {
        // The provider transaction id makes the difference: 880 marks an imported transaction, 0 a
        // manual one.
        scriptTransaction({{"id", 41}, {"fuelCardTransactionId", imported ? 880 : 0}});
        QVERIFY(loadAndSettle(model, "41"));
    } else {
        QVERIFY(loadAndSettle(model, QString()));
    }
    // The fields are written after the load, because a load clears and fills them.
    model.setCardNumber("7083 1");
    model.setTransactionDate(when);
    model.setDriverId("12");
    model.setType(FuelCardTransactionsModel::CashAdvance);
    model.setPayToOwner(true);
    model.setPaidByDriver(true);
    model.setQuantity(2);
    // There is no retail price, so your price decides the amount: 3.25 x 2 = 6.5, which the body
    // must carry.
    model.setYourUnitPrice(3.25);
    model.driverGroupsModel()->setCheckedStringValues({"3"});
    // Both requests are scripted and each row uses one of them; the body is then taken from the
    // request that the row calls for.
    server->script("POST", "fuel-card-transactions", {answer(200, QJsonObject{{"id", 77}})});
    server->script("PUT", "fuel-card-transactions/41", {answer(200, QJsonObject{{"id", 41}})});
    bool success = false;
    QVERIFY(saveAndWait(model, &success));
    QVERIFY2(success, qPrintable(model.errorText()));
    const QJsonObject body = isNew ? lastBody("fuel-card-transactions", "POST") : lastBody("fuel-card-transactions/41", "PUT");
    QStringList keys = body.keys();
    QStringList expected{"cardNumber", "invoice", "unit", "driverId", "locationName", "city", "state", "fees", "item",
                         "type", "yourUnitPrice", "quantity", "amount", "discount", "retailUnitPrice", "truckId",
                         "payToOwner", "paidByDriver", "driverGroups"};
    if (!imported)
        expected.append("transactionDate");
    keys.sort();
    expected.sort();
    // The sorted key lists are compared as a whole, so a field added to the body by mistake fails
    // here just like one that was dropped.
    QCOMPARE(keys, expected);
    QCOMPARE(body.value("type"), QJsonValue("CashAdvance"));
    // The model's text "12" goes out as a number, and an unset truck goes out as null instead of
    // being left out, so that the server can clear it.
    QCOMPARE(body.value("driverId"), QJsonValue(12));
    QCOMPARE(body.value("truckId"), QJsonValue(QJsonValue::Null));
    QCOMPARE(body.value("amount"), QJsonValue(6.5));
    // Groups are sent as objects with an id, the same form in which a loaded transaction brings
    // them.
    QCOMPARE(body.value("driverGroups"), QJsonValue(QJsonArray{QJsonObject{{"id", 3}}}));
    QVERIFY(body.value("payToOwner").toBool() && body.value("paidByDriver").toBool());
    // Compares the beginning alone, which leaves milliseconds or an offset after the seconds open.
    if (!imported)
        QVERIFY(body.value("transactionDate").toString().startsWith("2026-05-14T09:30:00"));
    // The id from the reply is taken over, so a later save of the same model would no longer be
    // for a new transaction.
    if (isNew)
        QCOMPARE(model.itemId(), QString("77"));
}

// The stand-in's discount for a driver, by the driver's discount setting.
void TestFuelCardTransactions::standInDiscount_data()
{
    QTest::addColumn<QJsonValue>("type");
    QTest::addColumn<double>("rate");
    QTest::addColumn<double>("discount");
    // The requests use an amount of 200, 50 gallons and a provider's discount of 3.25. Two per
    // cent of 200 is 4.
    QTest::newRow("percent of the amount") << QJsonValue("TransactionAmount") << 2.0 << 4.0;
    // 0.12 x 50 gallons is 6; the amount plays no part.
    QTest::newRow("per gallon") << QJsonValue("PerGallon") << 0.12 << 6.0;
    // The provider's 3.25 is passed through, and the rate of 9 is ignored. In the next row the
    // rate of 5 has no effect either.
    QTest::newRow("the provider's") << QJsonValue("FuelProviderDiscount") << 9.0 << 3.25;
    QTest::newRow("none") << QJsonValue("None") << 5.0 << 0.0;
    // The setting may come as a number too: 4 works like the rate per gallon, 0.1 x 50 = 5.
    QTest::newRow("as a number") << QJsonValue(4) << 0.1 << 5.0;
}

void TestFuelCardTransactions::standInDiscount()
{
    QFETCH(QJsonValue, type);
    QFETCH(double, rate);
    QFETCH(double, discount);
    const QList<StandInServer::Header> headers = admin();
    const QJsonArray drivers =
        server->call("GET", "drivers/list?limit=5&fields=id", {}, headers).object().value("items").toArray();
    // Takes the third driver and leaves the second alone, whose settings standInDriverLists() and
    // transactionPageWalk() rely on.
    const QString id = QString::number(drivers.at(2).toObject().value("id").toInteger());
    // The setting stays on the shared server after the test; each row writes both fields, so the
    // rows do not depend on one another.
    const auto saved = server->callJson("PUT", "drivers/" + id, {{"fuelDiscountType", type}, {"fuelDiscount", rate}}, headers);
    QCOMPARE(saved.status, 200);
    const QJsonObject reply =
        server->call("GET", "fuel-card-transactions/discount-for-driver?driverId=" + id +
                                "&originalAmount=200.00&originalDiscount=3.25&originalQuantity=50.00&originalFee=1.00",
                     {}, headers).object();
    QCOMPARE(reply.value("discount").toDouble(), discount);
    // An unknown driver gets none.
    QCOMPARE(server->call("GET", "fuel-card-transactions/discount-for-driver?driverId=999999&originalAmount=200",
                          {}, headers).object().value("discount").toDouble(), 0.0);
}

// Drivers lists give the fuel-card deduction as its number; a transaction's
// record keeps the key name, with the driver and the owner in its extra data.
void TestFuelCardTransactions::standInDriverLists()
{
    const QList<StandInServer::Header> headers = admin();
    const QJsonArray items =
        server->call("GET", "drivers/list?limit=500&fields=id,fuelCardDeducted", {}, headers).object().value("items").toArray();
    QVERIFY(items.size() >= 2);
    // The list gives the number 2 for the second driver. A picked driver's setting is passed on as
    // such a number to updateDriverRelatedFields().
    QCOMPARE(items.at(1).toObject().value("fuelCardDeducted"), QJsonValue(2));
    const QString id = demoId("Compass");
    QVERIFY(!id.isEmpty());
    // The query is the one the model sends on a load, with the relations' JSON percent-encoded by
    // hand because the address is built as text.
    const QJsonObject record =
        server->call("GET", "fuel-card-transactions/" + id + "?extraData=true&relations=%7B%22driverGroups%22:true%7D"
                            "&mergeRelations=true", {}, headers).object();
    // In a transaction's record the same kind of setting is the word "Owner". The client has to
    // read both forms, one on load and one on a pick.
    QCOMPARE(record.value("driver").toObject().value("fuelCardDeducted"), QJsonValue("Owner"));
    const QJsonObject extra = record.value("extraData").toObject();
    QCOMPARE(extra.value("hasOwner"), QJsonValue(true));
    const QJsonObject original = extra.value("originalTransaction").toObject();
    // In this server's data the original record has the id of the transaction it belongs to; it
    // must not be 0, or the client would read nothing from it.
    QCOMPARE(original.value("id").toInteger(), id.toLongLong());
    QCOMPARE(original.value("ppg").toDouble(), 3.699);
    // The original holds the provider's data alone, without the driver, the groups or another
    // layer of extra data inside it.
    QVERIFY(!original.contains("driver") && !original.contains("driverGroups") && !original.contains("extraData"));
}

// A user holding only the transaction rights opens a transaction with its groups.
void TestFuelCardTransactions::standInGroupsForTransactionRights()
{
    // This user has the two transaction rights and no right concerning drivers. The group list
    // must open all the same, since the editor asks for it when it loads a transaction.
    const QList<StandInServer::Header> holder =
        server->sessionHolding("fuel.clerk@northwind.example", {"fuel_card_transactions_view", "fuel_card_transactions_edit"});
    const StandInServer::Reply groups = server->call("GET", "drivers/groups", {}, holder);
    QCOMPARE(groups.status, 200);
    QVERIFY(groups.json().array().size() >= 1);
    // The id is looked up as administrator, the transaction itself is opened as the clerk.
    const StandInServer::Reply record = server->call("GET", "fuel-card-transactions/" + demoId("EfsIMAP"), {}, holder);
    QCOMPARE(record.status, 200);
}

// The transaction page's road through the demo: open the EFS transaction and its
// original record, pick the owner-operated driver (owner charge and discount
// follow), set a new retail price and save; then the manual transaction shows no
// record; every provider's transaction yields its record class.
void TestFuelCardTransactions::transactionPageWalk()
{
    const QString efsId = demoId("EfsIMAP");
    QVERIFY(!efsId.isEmpty());
    FuelCardTransactionsModel model;
    QVERIFY(loadAndSettle(model, efsId));
    QCOMPARE(model.errorText(), QString());
    // The cast gives null for another record class, so it checks the class and gives access to the
    // record in one step.
    auto *efs = qobject_cast<EfsFuelCardModel *>(model.originalTransactionModel());
    QVERIFY(efs);
    QVERIFY(efs->readOnly());
    QCOMPARE(efs->property("cardNumber").toString(), model.cardNumber());
    QCOMPARE(efs->property("useType").toInt(), 1);
    // These 120 gallons are the basis of the discount and the amount worked out further down.
    QCOMPARE(efs->quantity(), 120.0);
    QCOMPARE(model.type(), FuelCardTransactionsModel::Fuel);
    // The driver stored in the seeded transaction offers no owner charge, so what the pick
    // switches on below is its own doing.
    QVERIFY(!model.payToOwnerEnabled());

    const QList<StandInServer::Header> headers = admin();
    // The second driver of the list has an owner and the deduction setting 2. The fields requested
    // are those a pick hands to the model.
    const QJsonObject second = server->call("GET", "drivers/list?limit=500&fields=id,ownerChargeEnabled,fuelCardDeducted,"
                                                   "currentDriverGroupIds", {}, headers)
                                   .object().value("items").toArray().at(1).toObject();
    model.setDriverId(QString::number(second.value("id").toInteger()));
    // Created after the driver is set and before the pick, so the wait below concerns the pick's
    // own effects.
    QSignalSpy amounts(&model, &FuelCardTransactionsModel::amountValuesChanged);
    model.updateDriverRelatedFields(second.value("ownerChargeEnabled").toBool(),
                                    uint(second.value("fuelCardDeducted").toInt()),
                                    second.value("currentDriverGroupIds").toString());
    // Checked before waiting: the owner charge follows at once from the values passed in, the
    // discount comes later with the server's reply.
    QVERIFY(model.payToOwnerEnabled());
    QVERIFY(model.payToOwner());
    QVERIFY(amounts.wait(10000));
    // 0.12 per gallon on 120 gallons.
    QCOMPARE(model.discount(), 14.4);
    // The new price recalculates with the driver's discount: 3.959 x 120 = 475.08, and your price
    // is 3.959 - 14.4 / 120 = 3.839.
    model.setRetailUnitPrice(3.959);
    QCOMPARE(model.amount(), 475.08);
    QCOMPARE(model.yourUnitPrice(), 3.839);
    bool success = false;
    QVERIFY(saveAndWait(model, &success));
    QVERIFY2(success, qPrintable(model.errorText()));
    // Read straight from the server and not from the model, so the check covers what was stored.
    const QJsonObject stored = server->call("GET", "fuel-card-transactions/" + efsId, {}, headers).object();
    QCOMPARE(stored.value("amount").toDouble(), 475.08);
    QCOMPARE(stored.value("discount").toDouble(), 14.4);
    QCOMPARE(stored.value("payToOwner"), QJsonValue(true));
    QCOMPARE(stored.value("driverId").toInteger(), second.value("id").toInteger());
    // The transaction is imported, so its date belongs to the provider and must not be sent back.
    QVERIFY(!lastBody("fuel-card-transactions/" + efsId, "PUT").contains("transactionDate"));

    QString manualId;
    QHash<QString, QString> classes{{"Comdata", "ComdataFuelCardModel"}, {"Compass", "CompassFuelCardModel"},
                                    {"EfsSOAP", "EfsFuelCardModel"}, {"EfsIMAP", "EfsFuelCardModel"},
                                    {"FleetOne", "FleetOneFuelCardModel"}, {"TcsIMAP", "TcsFuelCardModel"},
                                    {"QuikqIMAP", "QuikqFuelCardModel"}, {"LOVEs", "LovesFuelCardModel"},
                                    {"PilotFlyJ", "PilotFlyJFuelCardModel"}, {"Motive", "MotiveFuelCardModel"},
                                    {"Relay", "RelayFuelCardModel"}};
    for (const QJsonValue &item : demoTransactions()) {
        const QString provider = item.toObject().value("provider").toString();
        const QString id = QString::number(item.toObject().value("id").toInteger());
        // In the list a manual transaction has an empty provider. The cash advance among them is
        // kept for the last part of the walk.
        if (provider.isEmpty() && item.toObject().value("type") == QJsonValue("CashAdvance"))
            manualId = id;
        // Skips manual transactions and providers already seen, since their entry has been taken
        // out of the table.
        if (!classes.contains(provider))
            continue;
        QVERIFY(loadAndSettle(model, id));
        QVERIFY2(model.originalTransactionModel(), qPrintable(provider));
        // take() removes the entry as it is checked, so each provider is looked at once and the
        // table is empty when all of them have turned up.
        QCOMPARE(QString::fromLatin1(model.originalTransactionModel()->metaObject()->className()),
                 classes.take(provider));
        // Some records keep the card number under another name, as Relay does with integrationId,
        // and read empty here.
        QVERIFY(model.originalTransactionModel()->property("cardNumber").toString().isEmpty()
                || model.originalTransactionModel()->property("cardNumber").toString() == model.cardNumber());
    }
    // A provider without a transaction in the demo data would be left over and named in the
    // failure message.
    QCOMPARE(classes.keys(), QStringList());
    QVERIFY(!manualId.isEmpty());
    // The same model has just shown imported transactions, so this also checks that the last
    // record is dropped.
    QVERIFY(loadAndSettle(model, manualId));
    QCOMPARE(model.originalTransactionModel(), nullptr);
    QCOMPARE(model.fuelCardTransactionId(), QString());
    QCOMPARE(model.type(), FuelCardTransactionsModel::CashAdvance);
}

void TestFuelCardTransactions::demoTransactionsSaveThroughTheEditor_data()
{
    // A transaction by its id, or by its invoice where the id is not known.
    QTest::addColumn<QString>("id");
    // Exactly one of the two columns is filled in each row; the test looks the transaction up by
    // whichever it is.
    QTest::addColumn<QString>("invoice");
    QTest::newRow("IFTA purchase") << "206" << "";
    QTest::newRow("imported from EFS") << "" << "FC-1101";
    QTest::newRow("a Comdata card's") << "" << "FC-2301";
    QTest::newRow("cash advance") << "" << "FC-0777";
    QTest::newRow("free for the settlement") << "" << "INV-90877";
}

// The demo's transactions as ./run seeds them hold what their page asks for: a card
// number of letters and digits, a date, a quantity, a unit price and a category,
// and the name of the driver they name. One field changed and saved, the rest is
// stored as it was.
void TestFuelCardTransactions::demoTransactionsSaveThroughTheEditor()
{
    QFETCH(QString, id);
    QFETCH(QString, invoice);
    // The demo is created by the first test that gets here, so a run limited to the tests above
    // does not pay for it.
    QVERIFY2(demoStandIn(demo).isRunning(), qPrintable(demo->errorString()));
    // The session from init() belongs to the main server and has to end before the client signs in
    // to the demo.
    session.reset();
    ClientSession demoSession(*demo);
    QVERIFY(demoSession.signIn(*demo));
    const QList<StandInServer::Header> headers = administratorHeaders(*demo);
    const QJsonObject before = id.isEmpty() ? recordWhere(*demo, headers, "fuel-card-transactions", "invoice", invoice)
                                            : demo->call("GET", "fuel-card-transactions/" + id, {}, headers).object();
    QVERIFY2(!before.isEmpty(), qPrintable(id + invoice));
    // From here on both kinds of row use the stored id, also where the transaction was found by
    // its invoice.
    id = QString::number(before.value("id").toInteger());

    FuelCardTransactionsModel model;
    QVERIFY(loadAndSettle(model, id));
    // One to 25 letters or digits and nothing else: a card number with a space, like "7083 9" in
    // the scripted tests, would not pass.
    QVERIFY2(QRegularExpression(u"^[\\da-zA-Z]{1,25}$"_s).match(model.cardNumber()).hasMatch(),
             qPrintable(model.cardNumber()));
    QVERIFY(model.transactionDate().isValid());
    QVERIFY(model.quantity() > 0);
    QVERIFY(model.retailUnitPrice() > 0 || model.yourUnitPrice() > 0);
    // An unknown category would be -1.
    QVERIFY(model.type() >= 0);
    if (!model.driverId().isEmpty()) {
        const QJsonObject driver = demo->call("GET", "drivers/" + model.driverId(), {}, headers).object();
        QCOMPARE(before.value("driverName").toString(), driver.value("driverFullName").toString());
    }

    // One harmless text is changed, so that the save has something to send.
    model.setLocationName(u"Pilot Travel Center #412"_s);
    bool success = false;
    QVERIFY(saveAndWait(model, &success));
    QVERIFY2(success, qPrintable(model.errorText()));
    QJsonObject after = demo->call("GET", "fuel-card-transactions/" + id, {}, headers).object();
    QCOMPARE(after.value("locationName").toString(), u"Pilot Travel Center #412"_s);
    // Puts the old name back into the fetched copy, not on the server. Whatever still differs
    // after that was altered by the save without being asked for.
    after.insert("locationName", before.value("locationName"));
    QCOMPARE(changedKeys(before, after), QStringList());
}

void TestFuelCardTransactions::editorTotalIsDeducted_data()
{
    // Written into the editor after the first save and saved again; then sent as it is.
    QTest::addColumn<QVariantMap>("change");
    // Sent straight to the server after the editor's saves, past the client, to see whether a
    // total in the body is believed.
    QTest::addColumn<QJsonObject>("put");
    QTest::addColumn<double>("total");
    // The editor's transaction is 3.5 x 60 = 210, plus fees of 2, less a discount of 4: 208.
    QTest::newRow("added") << QVariantMap() << QJsonObject() << 208.0;
    // 420 + 2 - 4 = 418. The amount is written by hand and does not follow the price and the
    // quantity.
    QTest::newRow("amount doubled") << QVariantMap{{"amount", 420.0}} << QJsonObject() << 418.0;
    // 210 + 3.5 - 10 = 203.5.
    QTest::newRow("fees and discount") << QVariantMap{{"fees", 3.5}, {"discount", 10.0}} << QJsonObject() << 203.5;
    // 80 x 3.5 = 280 replaces the amount, and 280 + 2 - 4 = 278.
    QTest::newRow("quantity") << QVariantMap{{"quantity", 80.0}} << QJsonObject() << 278.0;
    // The total of 1.0 has no effect. In the next row the amount of 100 is taken and the 500 is
    // not: 100 + 2 - 4 = 98.
    QTest::newRow("a caller's total") << QVariantMap() << QJsonObject{{"total", 1.0}} << 208.0;
    QTest::newRow("a caller's total with the amount")
        << QVariantMap() << QJsonObject{{"amount", 100.0}, {"total", 500.0}} << 98.0;
}

// A transaction entered or changed in its editor on the stand-in as ./run starts it
// is worth amount + fees - discount in its list and in its driver's settlement,
// whatever total a caller sends.
void TestFuelCardTransactions::editorTotalIsDeducted()
{
    QFETCH(QVariantMap, change);
    QFETCH(QJsonObject, put);
    QFETCH(double, total);
    QVERIFY2(demoStandIn(demo).isRunning(), qPrintable(demo->errorString()));
    session.reset();
    ClientSession demoSession(*demo);
    QVERIFY(demoSession.signIn(*demo));
    const QList<StandInServer::Header> headers = administratorHeaders(*demo);
    const QJsonObject driver = recordWhere(*demo, headers, "drivers", "driverFullName", "James Walker");
    const QJsonObject truck = recordWhere(*demo, headers, "trucks", "unitNumber", "T101");
    QVERIFY(!driver.isEmpty() && !truck.isEmpty());
    const QString driverId = QString::number(driver.value("id").toInteger());
    // Dates are counted from today, so the transaction, three days back, lies before the cutoff,
    // thirty days ahead, whenever the test runs.
    const QDate today = QDate::currentDate();
    // The driver's open transactions as Generate Settlements offers them: id -> total, and
    // the sum his settlement deducts.
    const auto offered = [&](double *sum) {
        // Asks for the driver's deductible transactions in the same way before and after the
        // change. The sum is made positive, because a deduction may be reported as a negative
        // figure.
        const QJsonObject reply = demo->callJson("POST", "settlements/" + driverId + "/driver-prepare-fuel-cards",
                                                 {{"cutoffDate", today.addDays(30).toString(Qt::ISODate)}}, headers)
                                      .object();
        QHash<qint64, double> totals;
        for (const QJsonValue &item : reply.value("items").toArray())
            totals.insert(item["id"].toInteger(), item["total"].toDouble());
        *sum = std::abs(reply.value("total").toObject().value("driver").toObject().value("items").toDouble());
        return totals;
    };
    double before = 0;
    // Just the sum is wanted here. It is needed as a starting point because the driver has other
    // transactions, and each row of this test leaves another one behind.
    offered(&before);

    FuelCardTransactionsModel model;
    QVERIFY(loadAndSettle(model, QString()));
    model.setCardNumber("70831101");
    model.setTransactionDate(QDateTime(today.addDays(-3), QTime(10, 0)));
    model.setType(FuelCardTransactionsModel::Fuel);
    model.setRetailUnitPrice(3.5);
    model.setQuantity(60);
    model.setFees(2);
    // Written after the price and the quantity; the later setDriverId() on its own asks for no
    // driver's discount, so these 4 stand.
    model.setDiscount(4);
    model.setTruckId(QString::number(truck.value("id").toInteger()));
    model.setDriverId(driverId);
    bool success = false;
    QVERIFY(saveAndWait(model, &success));
    QVERIFY2(success, qPrintable(model.errorText()));
    // The id given by the server with the reply to the first save; everything below finds the
    // transaction by it.
    const QString id = model.itemId();
    QVERIFY(!id.isEmpty());
    if (!change.isEmpty()) {
        // The stored transaction is loaded again before the change, so the second save is an
        // update that starts from what the server holds.
        QVERIFY(loadAndSettle(model, id));
        // Properties are written in the order of their names, each recalculating in turn:
        // "discount" comes before "fees".
        for (auto it = change.constBegin(); it != change.constEnd(); ++it)
            QVERIFY(model.setProperty(it.key().toLatin1(), it.value()));
        QVERIFY(saveAndWait(model, &success));
        QVERIFY2(success, qPrintable(model.errorText()));
    }
    if (!put.isEmpty())
        QCOMPARE(demo->callJson("PUT", "fuel-card-transactions/" + id, put, headers).status, 200);

    // The total has to agree in three places: the record, the list and the settlement.
    QCOMPARE(demo->call("GET", "fuel-card-transactions/" + id, {}, headers).object().value("total").toDouble(), total);
    QJsonObject row;
    for (const QJsonValue &item : demo->call("GET", "fuel-card-transactions/list?limit=500&fields=id,total", {}, headers)
                                      .object().value("items").toArray()) {
        if (item["id"].toInteger() == id.toLongLong())
            row = item.toObject();
    }
    // A transaction missing from the list leaves the row empty, which reads as 0 and fails.
    QCOMPARE(row.value("total").toDouble(), total);
    double after = 0;
    const QHash<qint64, double> totals = offered(&after);
    QCOMPARE(totals.value(id.toLongLong()), total);
    // The difference of two sums carries small binary errors, so it is rounded to cents before it
    // is compared.
    QCOMPARE(std::round((after - before) * 100) / 100, total);
}

void TestFuelCardTransactions::paidByDriverIsNotDeducted_data()
{
    // "Paid By Driver" as the editor saves it, in turn.
    QTest::addColumn<QList<bool>>("ticks");
    // Each entry is one load, change and save in the editor; the expectations follow from the last
    // one.
    QTest::newRow("ticked") << QList<bool>{true};
    QTest::newRow("ticked, then unticked") << QList<bool>{true, false};
}

// A transaction the driver paid at the pump is neither offered to his settlement nor
// counted in its total; unticked, it is offered and deducted again.
void TestFuelCardTransactions::paidByDriverIsNotDeducted()
{
    QFETCH(QList<bool>, ticks);
    QVERIFY2(demoStandIn(demo).isRunning(), qPrintable(demo->errorString()));
    session.reset();
    ClientSession demoSession(*demo);
    QVERIFY(demoSession.signIn(*demo));
    const QList<StandInServer::Header> headers = administratorHeaders(*demo);
    const qint64 driverId = recordWhere(*demo, headers, "drivers", "driverFullName", "James Walker").value("id").toInteger();
    QVERIFY(driverId > 0);
    const QString cutoff = QDate::currentDate().addDays(30).toString(Qt::ISODate);
    // The transactions a settlement would offer, by id. It is asked again after the saves, so it
    // has to be a call and not a stored result.
    const auto offered = [&] {
        QHash<qint64, double> totals;
        const QJsonObject reply = demo->callJson("POST", QStringLiteral("settlements/%1/driver-prepare-fuel-cards").arg(driverId),
                                                 {{"cutoffDate", cutoff}}, headers).object();
        for (const QJsonValue &item : reply.value("items").toArray())
            totals.insert(item["id"].toInteger(), item["total"].toDouble());
        return totals;
    };
    // The driver's settlement total up to the same cutoff, so that both questions look at the same
    // transactions.
    const auto settlementTotal = [&] {
        return demo->callJson("POST", "settlements/totals", {{"type", 0}, {"cutoffDate", cutoff}, {"ids", QJsonArray{driverId}}},
                              headers).object().value("total").toDouble();
    };
    const QHash<qint64, double> before = offered();
    QVERIFY(!before.isEmpty());
    // The order of a QHash can change from run to run, so the smallest id is picked to test the
    // same transaction each time.
    const qint64 id = *std::min_element(before.keyBegin(), before.keyEnd());
    const double charge = before.value(id);
    // A charge of 0 would make the comparison of the totals below meaningless.
    QVERIFY(charge > 0);
    const double totalBefore = settlementTotal();
    // Leaves the transaction unpaid for the next row, which needs it to be offered again, also
    // when a check fails midway. What the lambda refers to is declared earlier and so still exists
    // when it runs.
    const auto restore = qScopeGuard([&] {
        demo->callJson("PUT", QStringLiteral("fuel-card-transactions/%1").arg(id), {{"paidByDriver", false}}, headers);
    });

    FuelCardTransactionsModel model;
    for (const bool tick : ticks) {
        // Loads before every change, so that the unticking starts from the stored tick and is not
        // just undone in memory.
        QVERIFY(loadAndSettle(model, QString::number(id)));
        model.setPaidByDriver(tick);
        bool success = false;
        QVERIFY(saveAndWait(model, &success));
        QVERIFY2(success, qPrintable(model.errorText()));
    }
    const bool paid = ticks.last();
    QCOMPARE(demo->call("GET", QStringLiteral("fuel-card-transactions/%1").arg(id), {}, headers).object().value("paidByDriver"),
             QJsonValue(paid));
    QCOMPARE(offered().contains(id), !paid);
    // Paid at the pump, the charge is no longer deducted, so the total rises by it: with a charge
    // of 208, from 1000 to 1208. Once unticked, the total is back where it started.
    QCOMPARE(std::round((settlementTotal() - totalBefore) * 100) / 100, paid ? charge : 0.0);
}

// Provides main() with a QCoreApplication, so no display is needed. The moc file below it belongs
// to the test class, which is declared in this source file and not in a header.
QTEST_GUILESS_MAIN(TestFuelCardTransactions)
#include "tst_fuelcardtransactions.moc"
