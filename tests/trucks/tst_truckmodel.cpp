// The truck editor against the stand-in: its free texts and parsers, its write
// rules and defaults, the load with the truck groups, the main group, the new
// truck, the save, the reassignment check with its list model, and the driver's
// coordinator.
#include "../network/networkfixture.h"
#include "core/datetime/datehelper.h"
#include "core/rights/rightschecker.h"
#include "core/settings/configurationmanager.h"
#include "editmodelwaits.h"
#include "gui/models/edit/editfieldsmodel.h"
#include "gui/models/edit/edittabsmodel.h"
#include "gui/models/pickers/comboboxlistmodel.h"
#include "gui/models/pickers/multicomboboxmodel.h"
#include "gui/models/pickers/searchmulticomboboxmodel.h"
#include "gui/models/trucks/reassignmentmodel.h"
#include "gui/models/trucks/truckmodel.h"
#include "temporaryhome.h"
#include "testwaits.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QThreadPool>
#include <QTest>

#include <algorithm>
#include <memory>

using Items = QList<QPair<QString, QString>>;
// (group, checkmark) pairs.
using Unchecks = QList<QPair<int, int>>;

namespace {

// DateHelper's clock is pinned to this day in initTestCase, so a date the model stamps itself can
// be compared with a constant. Tests that need to see a stamp happen first write a different date,
// such as 2026-02-01.
const QDate kToday(2026, 5, 14);

// A load reply of truck 7 as the stand-in would answer it, with `changes` applied.
QJsonObject truckReply(const QJsonObject &changes = {})
{
    // The base record is chosen so that nothing is pending after the load. Driver 3 has
    // coordinator 9 in driverDispatcherId and the truck has 9 in dispatcherId, so validate() gives
    // no warning. It has no co-driver, trailer 4, one card (11), one transponder (21) and no
    // truckGroupId. Tests rely on these numbers, so changing one here changes expected bodies and
    // queries further down.
    QJsonObject truck{{"id", 7}, {"unitNumber", "T7"}, {"make", "Mack"}, {"year", "2020"}, {"driverId", 3},
                      {"coDriverId", QJsonValue()}, {"trailerId", 4}, {"dispatcherId", 9}, {"fuelType", "diesel"},
                      {"mpG", 6.5}, {"active", true}, {"assignedDate", "2026-01-02"},
                      {"extraData", QJsonObject{{"inProgressOrderId", 0}, {"driverDispatcherId", 9},
                                                {"loadBoardDatProviderId", 0}}},
                      {"fuelCards", QJsonArray{QJsonObject{{"cardNumber", "C1"}, {"id", 11}}}},
                      {"transponders", QJsonArray{QJsonObject{{"transponderNumber", "X1"}, {"id", 21}}}},
                      {"truckGroups", QJsonArray()}, {"postingData", QJsonArray()}};
    // insert() replaces the whole value of a key and does not merge nested objects. Passing
    // extraData with only inProgressOrderId 12 therefore drops driverDispatcherId 9 from the
    // reply, which the coordinator tests use on purpose.
    for (auto it = changes.constBegin(); it != changes.constEnd(); ++it)
        truck.insert(it.key(), it.value());
    return truck;
}

// A fixed list for tests that name group ids themselves. The ids 1 to 3 are in ascending order,
// which is also the row order that the main group tests expect.
QJsonObject groupsReply()
{
    return answer(200, QJsonArray{QJsonObject{{"id", 1}, {"name", "North"}}, QJsonObject{{"id", 2}, {"name", "South"}},
                                  QJsonObject{{"id", 3}, {"name", "West"}}});
}

// Turns the variants into text so that they can be compared with the string ids the model hands
// out, whatever type each variant holds.
QStringList checkedValuesOf(const QVariantList &values)
{
    QStringList texts;
    for (const QVariant &value : values)
        texts.append(value.toString());
    return texts;
}

// Reads one role down the first column, in row order, so a comparison with a literal list checks
// the contents and the order at once.
QStringList rowValues(QAbstractItemModel *model, int role)
{
    QStringList values;
    for (int row = 0; row < model->rowCount(); ++row)
        values.append(model->index(row, 0).data(role).toString());
    return values;
}

// Writes the check state of every row, not just of the listed ones, so a group that the load had
// checked is cleared when it is missing from the list. With groups 1 and 3 loaded and values 1 and
// 2, row 2 gets checked and row 3 unchecked. The main group is not recomputed here; the caller
// does that with fillMainGroups().
void checkGroups(TruckModel &model, const QStringList &values)
{
    MultiComboBoxModel *groups = model.groupModel();
    for (int row = 0; row < groups->rowCount(); ++row) {
        const QModelIndex index = groups->index(row, 0);
        groups->setData(index, values.contains(index.data(MultiComboBoxModel::ValueRole).toString()),
                        MultiComboBoxModel::CheckedRole);
    }
}

// Builds one entry of a reassignment reply. The additional object carries the cards and
// transponders that the entry would bring along; left out, it is an empty object.
QJsonObject group(const QString &title, const QJsonArray &checkmarks, const QJsonObject &additional = {})
{
    return {{"title", title}, {"description", title + " moves"}, {"checkmarks", checkmarks}, {"additional", additional}};
}

// The type number decides what accepting the checkmark does: 0 moves the driver, 2 the trailer, 3
// the fuel cards and 4 the transponders. There is no checked key, since the list model starts its
// checkmarks as checked.
QJsonObject checkmark(int type)
{
    return {{"title", QStringLiteral("type %1").arg(type)}, {"reassignment", type}};
}

} // namespace

// Drives a real TruckModel over HTTP against a local server. Home and server live for the whole
// run, while the session is rebuilt for each test and each data row. A test scripts the answers it
// needs, loads a truck, edits it and then compares the model's state, its signals and the calls
// the server wrote in its journal. Scripts have to be in place before the action that triggers the
// call.
class TestTruckModel : public QObject
{
    Q_OBJECT

    std::unique_ptr<TemporaryHome> home;
    // Shared by all tests, so scripts and journal entries outlive a test unless init() clears
    // them.
    std::unique_ptr<StandInServer> server;
    // Declared after the server, so it is destroyed before it and does not outlive the server it
    // talks to.
    std::unique_ptr<ClientSession> session;

    // The calls of `method` on exactly `path`.
    QJsonArray sent(const QString &path, const QByteArray &method = "GET") const
    {
        // The journal matches on a part of the path, so asking it for trucks/1 would also return
        // the call to trucks/1/comments-allert-popup. The loop keeps the calls whose path is the
        // wanted one and nothing more.
        QJsonArray calls;
        for (const QJsonValue &entry : server->journal(path, method)) {
            // Cuts the query off before comparing: of /api/app/trucks/1?extraData=true the part up
            // to the question mark is left.
            if (entry["path"].toString().section(QLatin1Char('?'), 0, 0) == "/api/app/" + path)
                calls.append(entry);
        }
        return calls;
    }
    // Waits until `count` calls whose path contains `part` have been answered, and
    // their answers handled.
    void settle(const QString &part, int count)
    {
        // Counts anew on each call, because the list grows while QTRY_VERIFY below runs the event
        // loop.
        const auto answeredCount = [this, &part] {
            return std::count_if(answered.cbegin(), answered.cend(), [&part](const QString &path) { return path.contains(part); });
        };
        QTRY_VERIFY(answeredCount() >= count);
        // An answered call is recorded when its network reply finishes, which does not yet mean
        // that the model has dealt with it. Waiting for the thread pool and then running several
        // event passes lets queued follow-up work arrive. Without this, a test that expects no
        // signal could pass merely because it looked too early.
        QThreadPool::globalInstance()->waitForDone();
        for (int pass = 0; pass < 20; ++pass)
            QCoreApplication::processEvents();
    }
    QStringList answered;   // the paths of the calls answered since init()
    // The truck of `reply` loaded through a scripted answer.
    bool loadScripted(TruckModel &model, const QJsonObject &reply)
    {
        // Takes the id from the reply itself, so the scripted path and the record agree. The
        // default reply gives trucks/7.
        const QString id = QString::number(reply.value("id").toInteger());
        server->script("GET", "trucks/" + id, {answer(200, reply)});
        return loadAndSettle(model, id);
    }

private slots:
    // Qt Test calls initTestCase once, and init and cleanup around every test function and every
    // one of its data rows. A slot whose name ends in _data is not a test: it fills the table for
    // the slot of the same name. A new test must be declared here among the private slots, or it
    // will not run.
    void initTestCase();
    void init();
    void cleanup();

    void fuelTypeTexts_data();
    void fuelTypeTexts();
    void truckStatusTexts_data();
    void truckStatusTexts();
    void parsers_data();
    void parsers();
    void defaultsAndSetUp();
    void writeRules_data();
    void writeRules();

    void loadsADemoTruck();
    void loadReplyFallbacks_data();
    void loadReplyFallbacks();
    void notFoundChangesNothing();
    void groupsAskedOncePerModel();
    void failedGroupsAreAskedAgain_data();
    void failedGroupsAreAskedAgain();
    void trailerEnabled_data();
    void trailerEnabled();
    void mainGroups_data();
    void mainGroups();
    void newTruck_data();
    void newTruck();

    void saveBody();
    void saveRoute_data();
    void saveRoute();
    void failedPostIsNotResent();

    void reassignmentGroups();
    void reassignmentSetChecked_data();
    void reassignmentSetChecked();
    void reassignmentQueries();
    void reassignmentQuery_data();
    void reassignmentQuery();
    void reassignmentReplies_data();
    void reassignmentReplies();
    void applyAndSave_data();
    void applyAndSave();
    void failedSaveRestoresCards();
    void rejectKeepsTheEdit();

    void coordinatorReplies_data();
    void coordinatorReplies();
    void coordinatorAsksOnlyForValidIds_data();
    void coordinatorAsksOnlyForValidIds();
    void connectedDriver_data();
    void connectedDriver();
    void validateWarnsOfACoordinatorChange_data();
    void validateWarnsOfACoordinatorChange();
    void lateReplyOfAReplacedDriver();
    void assignedDateStamp();
};

// Sets up what the whole run shares. The server has to be running before the client is prepared
// for it, and a failed check here makes Qt Test skip the tests. The clock is fixed at 10:00 UTC on
// kToday, so results do not depend on the day or on passing midnight during a run.
void TestTruckModel::initTestCase()
{
    home = std::make_unique<TemporaryHome>();
    server = std::make_unique<StandInServer>();
    QVERIFY2(server->isRunning(), qPrintable(server->errorString()));
    prepareClientFor(*server);
    DateHelper::setClock([] { return QDateTime(kToday, QTime(10, 0), Qt::UTC); });
}

void TestTruckModel::init()
{
    // Scripts and journal are emptied before the new session signs in, so a script left over from
    // one test cannot answer a call of the next and call counts start afresh.
    server->clearScripts();
    server->clearJournal();
    session = std::make_unique<ClientSession>(*server);
    QVERIFY(session->signIn(*server));
    // Cleared after the sign-in and before the connection below is made, so the list holds just
    // the calls that the test itself causes. The network manager belongs to the new session, which
    // is why the connection is made again each time.
    answered.clear();
    connect(session->manager()->apiManager(), &QNetworkAccessManager::finished, this,
            [this](QNetworkReply *reply) { answered.append(reply->url().path()); });
    // The rights and the configuration are process-wide singletons. newTruck changes the user type
    // and id, and trailerEnabled changes the continuity setting, so these are put back to known
    // values before each test.
    RightsChecker::instance().setUserType(RightsChecker::AdministratorType);
    RightsChecker::instance().setUserId(0);
    ConfigurationManager::instance().setValue(ConfigurationManager::OrderTimeLocationContinuity, false, 0, true);
}

// Ends the session while the server is still up. The models are local to the tests, so they are
// gone by the time this runs.
void TestTruckModel::cleanup()
{
    session.reset();
}

// --- free functions ---

void TestTruckModel::fuelTypeTexts_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("text");
    const QList<QPair<QString, QString>> known{
        {"diesel", "Diesel"}, {"gasoline", "Gasoline"}, {"propane", "Propane"}, {"lng", "LNG"}, {"cng", "CNG"},
        {"ethanol", "Ethanol"}, {"methanol", "Methanol"}, {"e85", "E-85"}, {"m85", "M-85"}, {"a55", "A55"},
        {"biodiesel", "Biodiesel"}, {"gasohol", "Gasohol"}, {"other", "Other"}};
    // Each code is also the name of its row, so a failing code can be read from the test output
    // and run on its own.
    for (const auto &[code, text] : known)
        QTest::newRow(qPrintable(code)) << code << text;
    // The lookup is case-sensitive: e85 has a text, E85 gives an empty one.
    QTest::newRow("capitals") << "E85" << "";
    // A display text is not a code, so passing one in also gives an empty text instead of the same
    // word back.
    QTest::newRow("the seed's old key text") << "Diesel" << "";
    QTest::newRow("empty") << "" << "";
}

void TestTruckModel::fuelTypeTexts()
{
    QFETCH(QString, code);
    QFETCH(QString, text);
    QCOMPARE(fuelTypeText(code), text);
    // The picker offers the same texts for the same codes.
    if (!text.isEmpty()) {
        // Row 0 of the picker is the blank choice, so a known code has to be found further down.
        // The check guards against the free function and the picker drifting apart when a fuel
        // type is added to just one of them.
        TruckModel model;
        const int row = model.fuelTypes()->indexOfValue(code);
        QVERIFY(row > 0);
        QCOMPARE(model.fuelTypes()->index(row, 0).data(ComboBoxListModel::TextRole).toString(), text);
    }
}

void TestTruckModel::truckStatusTexts_data()
{
    // Covers both defined states and the number on either side of them: 0 and 3 give an empty
    // text.
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("text");
    QTest::newRow("available") << 1 << "Available";
    QTest::newRow("in progress") << 2 << "In Progress";
    QTest::newRow("none") << 0 << "";
    QTest::newRow("beyond") << 3 << "";
}

void TestTruckModel::truckStatusTexts()
{
    QFETCH(int, status);
    QFETCH(QString, text);
    QCOMPARE(truckStatusText(status), text);
}

void TestTruckModel::parsers_data()
{
    // The flag picks the parser, true for fuel cards and false for transponders. Both return
    // (name, id) pairs, so one table serves for both.
    QTest::addColumn<bool>("cards");
    QTest::addColumn<QJsonArray>("array");
    QTest::addColumn<Items>("items");
    // The card number is preferred when a card has both a number and an rfid.
    QTest::newRow("card number") << true << QJsonArray{QJsonObject{{"cardNumber", "7083"}, {"rfid", "R1"}, {"id", 7}}}
                                 << Items{{"7083", "7"}};
    QTest::newRow("rfid fall-back") << true << QJsonArray{QJsonObject{{"cardNumber", ""}, {"rfid", "R1"}, {"id", 7}}}
                                    << Items{{"R1", "7"}};
    // Two rules in one row. The id 5000000000 does not fit in 32 bits, so it must not pass through
    // an int on its way to text. The pairs also stay in the reply's order, B before A, and are not
    // sorted by name or id.
    QTest::newRow("order kept, big id") << true
                                        << QJsonArray{QJsonObject{{"cardNumber", "B"}, {"id", qint64(5000000000)}},
                                                      QJsonObject{{"cardNumber", "A"}, {"id", 2}}}
                                        << Items{{"B", "5000000000"}, {"A", "2"}};
    QTest::newRow("transponder") << false << QJsonArray{QJsonObject{{"transponderNumber", "TX"}, {"id", 4}}}
                                 << Items{{"TX", "4"}};
    // Transponders do not fall back to rfid. The entry is kept with an empty name, so its id is
    // not lost.
    QTest::newRow("transponder without fall-back")
        << false << QJsonArray{QJsonObject{{"transponderNumber", ""}, {"rfid", "R"}, {"id", 4}}} << Items{{"", "4"}};
    QTest::newRow("empty") << true << QJsonArray() << Items{};
}

void TestTruckModel::parsers()
{
    QFETCH(bool, cards);
    QFETCH(QJsonArray, array);
    QFETCH(Items, items);
    QCOMPARE(cards ? TruckModel::parseFuelCards(array) : TruckModel::parseTransponders(array), items);
}

// --- the record ---

void TestTruckModel::defaultsAndSetUp()
{
    // Nothing has been loaded yet, so these are the values a user would see on a blank page:
    // diesel, 5.5 miles per gallon, active and with the trailer open for editing.
    TruckModel model;
    QCOMPARE(model.fuelType(), QStringLiteral("diesel"));
    QCOMPARE(model.mpg(), 5.5);
    QVERIFY(model.active());
    QVERIFY(model.trailerEnabled());
    QCOMPARE(model.viewSource(), QStringLiteral("qrc:///qml/pages/edit/TruckPage.qml"));
    QCOMPARE(rowValues(model.fuelTypes(), ComboBoxListModel::ValueRole),
             (QStringList{"", "diesel", "gasoline", "propane", "lng", "cng", "ethanol", "methanol", "e85", "m85", "a55",
                          "biodiesel", "gasohol", "other"}));
    // The blank choice has the empty string as its value but a single space as its text, so a
    // check for an empty text would miss it.
    QCOMPARE(model.fuelTypes()->index(0, 0).data(ComboBoxListModel::TextRole).toString(), QStringLiteral(" "));

    // The fields and tabs are read after the table name has been set. The lists below are compared
    // in full and in order, so adding, removing or moving a field or tab means changing them too.
    model.setTableName(QStringLiteral("trucks"));
    EditFieldsModel *fields = model.fieldsModel();
    QStringList titles;
    QString flags;
    for (int row = 0; row < fields->rowCount(); ++row) {
        const QModelIndex index = fields->index(row, 0);
        titles.append(index.data(EditFieldsModel::TextRole).toString());
        // Packs two roles into one digit per field: 1 when the visible setting can be edited, 2
        // when the required setting can, 3 for both. In the expected text the first digit, 1, is
        // the ID field, whose required setting is fixed, and the last, 2, is Owner, whose visible
        // setting is fixed.
        flags += QString::number(int(index.data(EditFieldsModel::EditableVisibleRole).toBool())
                                 | int(index.data(EditFieldsModel::EditableRequiredRole).toBool()) << 1);
    }
    QCOMPARE(titles, (QStringList{"ID", "Model", "Year", "Driver", "Co-driver", "Assigning Date", "Trailer", "Coordinator",
                                  "Customer", "MpG", "FuelCard(s)#", "Transponder(s)#", "Group", "VIN Number", "Lessor",
                                  "Lessee", "Purchase Date", "Active", "Liability Eff. Date", "Liability Exp. Date",
                                  "Tax 2290 Due Date", "Owner"}));
    QCOMPARE(flags, QStringLiteral("1333333333333333313332"));
    // Fields are addressed by id here, not by the titles compared above: CoDriver is the field
    // titled Co-driver.
    for (const char *id : {"Id", "CoDriver", "AssigningDate", "FuelCards", "LessorID", "LiabilityEffDate", "Tax2290DueDate"})
        QVERIFY2(fields->isVisible(QLatin1String(id)), id);
    // Owner is required from the start while Driver is not, so a truck without a driver is an
    // ordinary record.
    QVERIFY(fields->isRequired(QStringLiteral("Owner")));
    QVERIFY(!fields->isRequired(QStringLiteral("Driver")));
    EditTabsModel *tabs = model.tabsModel();
    QStringList tabIds;
    for (int row = 0; row < tabs->rowCount(); ++row)
        tabIds.append(tabs->index(row, 0).data(EditTabsModel::IdRole).toString());
    QCOMPARE(tabIds, (QStringList{"Inspections", "Files", "Comments", "Odometer", "Maintenance", "Tickets", "Claims",
                                  "Accidents", "VehicleInspection", "Inventory"}));
}

void TestTruckModel::writeRules_data()
{
    // Each row makes one write and watches one signal. An invalid before value means that the
    // write meets the model's own default. A property with several signals gets a row for each, as
    // the coordinator does.
    QTest::addColumn<QByteArray>("property");
    QTest::addColumn<QVariant>("before");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<QByteArray>("notified");   // the one signal that fires
    QTest::addColumn<int>("emitted");

    QTest::newRow("text") << QByteArray("make") << QVariant() << QVariant("Volvo") << QVariant("Volvo") << QByteArray("dataChanged()") << 1;
    QTest::newRow("text equal") << QByteArray("vin") << QVariant("V1") << QVariant("V1") << QVariant("V1") << QByteArray("dataChanged()") << 0;
    QTest::newRow("fuel type") << QByteArray("fuelType") << QVariant() << QVariant("cng") << QVariant("cng") << QByteArray("dataChanged()") << 1;
    // A zero id means no id and is stored as empty text. The write still counts as a change and
    // notifies once, although the property reads empty both before and after.
    QTest::newRow("id 0 over empty") << QByteArray("trailerId") << QVariant() << QVariant("0") << QVariant("") << QByteArray("dataChanged()") << 1;
    // Any run of zeros is treated like 0, so 000 clears the owner id 4.
    QTest::newRow("id 000 over an id") << QByteArray("ownerId") << QVariant("4") << QVariant("000") << QVariant("") << QByteArray("dataChanged()") << 1;
    // Text that is not a number is kept as given; just the zero forms are turned into an empty id.
    QTest::newRow("id not a number kept") << QByteArray("locationId") << QVariant() << QVariant("x/1") << QVariant("x/1") << QByteArray("dataChanged()") << 1;
    QTest::newRow("id equal") << QByteArray("customerId") << QVariant("8") << QVariant("8") << QVariant("8") << QByteArray("dataChanged()") << 0;
    // This row and the next belong together: writing the coordinator emits its own signal once and
    // dataChanged not at all.
    QTest::newRow("coordinator notifies alone") << QByteArray("dispatcherId") << QVariant() << QVariant("9") << QVariant("9") << QByteArray("dispatcherIdChanged()") << 1;
    QTest::newRow("coordinator is no data change") << QByteArray("dispatcherId") << QVariant() << QVariant("9") << QVariant("9") << QByteArray("dataChanged()") << 0;
    QTest::newRow("main group") << QByteArray("mainGroup") << QVariant("2") << QVariant("0") << QVariant("") << QByteArray("mainGroupChanged()") << 1;
    // Posting ids do not follow the rule for record ids: a 0 stays the text 0.
    QTest::newRow("posting id kept as given") << QByteArray("postingIdDAT") << QVariant() << QVariant("0") << QVariant("0") << QByteArray("postingIdDATChanged()") << 1;
    QTest::newRow("miles per gallon") << QByteArray("mpg") << QVariant() << QVariant(7.25) << QVariant(7.25) << QByteArray("dataChanged()") << 1;
    // No before value is needed, since 5.5 is the default of a fresh model and writing it again is
    // no change.
    QTest::newRow("miles per gallon equal") << QByteArray("mpg") << QVariant() << QVariant(5.5) << QVariant(5.5) << QByteArray("dataChanged()") << 0;
    QTest::newRow("flag") << QByteArray("active") << QVariant() << QVariant(false) << QVariant(false) << QByteArray("dataChanged()") << 1;
    QTest::newRow("date") << QByteArray("purchaseDate") << QVariant() << QVariant(kToday) << QVariant(kToday) << QByteArray("dataChanged()") << 1;
    // A fresh model has no driver, so writing an empty id changes nothing and the driver signal
    // stays silent.
    QTest::newRow("driver removed") << QByteArray("driverId") << QVariant() << QVariant("") << QVariant("") << QByteArray("driverIdChanged()") << 0;
}

void TestTruckModel::writeRules()
{
    QFETCH(QByteArray, property);
    QFETCH(QVariant, before);
    QFETCH(QVariant, value);
    QFETCH(QVariant, stored);
    QFETCH(QByteArray, notified);
    QFETCH(int, emitted);
    TruckModel model;
    // The starting value is written before the spy exists, so its own notification is not counted.
    if (before.isValid())
        QVERIFY(model.setProperty(property, before));
    // The signal comes from the table as text. The leading 2 is the code that Qt's SIGNAL() macro
    // puts in front of a signature, which lets the spy be built from a string at run time.
    QSignalSpy spy(&model, QByteArray("2" + notified).constData());
    // A misspelt signature would yield a spy that records nothing, and the rows expecting zero
    // signals would then pass without testing anything.
    QVERIFY(spy.isValid());
    // setProperty() returns false for a name that is not a declared property, so this check also
    // catches a typing error in the table.
    QVERIFY(model.setProperty(property, value));
    QCOMPARE(spy.count(), emitted);
    QCOMPARE(model.property(property), stored);
}

void TestTruckModel::loadsADemoTruck()
{
    TruckModel model;
    QStringList order;
    // Makes one slot per signal. Each slot appends its own name to the shared list, so the list
    // shows the order across different signals, which separate spies could not.
    const auto note = [&order](const char *name) { return [&order, name] { order.append(QLatin1String(name)); }; };
    connect(&model, &TruckModel::driverIdChanged, this, note("driverIdChanged"));
    connect(&model, &TruckModel::coDriverIdChanged, this, note("coDriverIdChanged"));
    connect(&model, &TruckModel::dispatcherIdChanged, this, note("dispatcherIdChanged"));
    connect(&model, &EditModel::dataChanged, this, note("dataChanged"));
    connect(&model, &EditModel::loaded, this, note("loaded"));
    QVERIFY(loadAndSettle(model, QStringLiteral("1")));
    QCOMPARE(model.errorText(), QString());
    // Just the last five entries are compared, so earlier notifications during the load do not
    // matter. The people are announced before dataChanged, and loaded comes last, when a listener
    // can read the finished record.
    QCOMPARE(order.mid(order.size() - 5),
             (QStringList{"driverIdChanged", "coDriverIdChanged", "dispatcherIdChanged", "dataChanged", "loaded"}));

    // The request: relations merged into the record, extra data.
    const QJsonArray loads = sent(QStringLiteral("trucks/1"));
    // The exact path match matters here, because the alert check that follows the load calls a
    // longer path starting with the same text.
    QCOMPARE(loads.size(), 1);
    const Items query = StandInServer::queryOf(loads.first());
    QCOMPARE(query, (Items{{"relations", R"({"fuelCards":true,"transponders":true,"truckGroups":true})"},
                           {"mergeRelations", "true"}, {"extraData", "true"}}));

    // The stand-in's first truck: driver, coordinator, cards, group, DAT posting.
    QCOMPARE(model.unit(), QStringLiteral("T101"));
    QCOMPARE(model.fuelType(), QStringLiteral("diesel"));
    QVERIFY(!model.driverId().isEmpty());
    QVERIFY(!model.dispatcherId().isEmpty());
    QVERIFY(!model.trailerId().isEmpty());
    QVERIFY(!model.fuelCardsModel()->checkedValues().isEmpty());
    QCOMPARE(model.postingIdDAT(), QStringLiteral("DAT-7001"));
    QVERIFY(!model.loadBoardDatProviderId().isEmpty());
    QVERIFY(!model.mainGroup().isEmpty());
    // The main group has to be one of the checked groups, and its picker starts with a row of
    // value 0 that stands for having none.
    QVERIFY(checkedValuesOf(model.groupModel()->checkedValues()).contains(model.mainGroup()));
    QCOMPARE(rowValues(model.mainGroupModel(), ComboBoxListModel::ValueRole).first(), QStringLiteral("0"));
    QVERIFY(model.expirationDate()->date().isValid());
    // The alert check follows the load.
    QTRY_COMPARE(sent(QStringLiteral("trucks/1/comments-allert-popup")).size(), 1);
    // Loading asks for no coordinator: the reply's driver is assigned directly.
    QCOMPARE(server->journal(QStringLiteral("/coordinator")).size(), 0);
}

void TestTruckModel::loadReplyFallbacks_data()
{
    QTest::addColumn<QJsonObject>("changes");
    QTest::addColumn<QByteArray>("property");
    QTest::addColumn<QVariant>("value");
    // Three postings for one rule: the provider must be spelt dat in lower case, so P2 is passed
    // over, and of the other two the later one wins. Its posting id is the number 33 and arrives
    // in the model as the text 33.
    const QJsonArray twoDat{QJsonObject{{"provider", "dat"}, {"postingId", "P1"}},
                            QJsonObject{{"provider", "DAT"}, {"postingId", "P2"}},
                            QJsonObject{{"provider", "dat"}, {"postingId", 33}}};
    QTest::newRow("last dat posting wins") << QJsonObject{{"postingData", twoDat}} << QByteArray("postingIdDAT") << QVariant("33");
    // With no matching posting the id is left alone, not cleared. The word kept is written by the
    // test before the load.
    QTest::newRow("no dat posting keeps the id")
        << QJsonObject{{"postingData", QJsonArray{QJsonObject{{"provider", "DAT"}, {"postingId", "P2"}}}}}
        << QByteArray("postingIdDAT") << QVariant("kept");
    QTest::newRow("posting data not an array") << QJsonObject{{"postingData", "dat"}} << QByteArray("postingIdDAT") << QVariant("kept");
    QTest::newRow("year as a number") << QJsonObject{{"year", 2019}} << QByteArray("year") << QVariant("2019");
    QTest::newRow("mpg as text") << QJsonObject{{"mpG", "7.5"}} << QByteArray("mpg") << QVariant(7.5);
    // Text that cannot be read as a number gives 0, not the default of 5.5 that the model held
    // before the load.
    QTest::newRow("mpg not a number") << QJsonObject{{"mpG", "much"}} << QByteArray("mpg") << QVariant(0.0);
    QTest::newRow("driver 0") << QJsonObject{{"driverId", 0}} << QByteArray("driverId") << QVariant("");
    QTest::newRow("loaded assigned date stays") << QJsonObject{} << QByteArray("assignedDate") << QVariant(QDate(2026, 1, 2));
    QTest::newRow("in-progress order") << QJsonObject{{"extraData", QJsonObject{{"inProgressOrderId", 12}}}}
                                       << QByteArray("trailerInProgressOrderId") << QVariant("12");
    // The cardNumber key is missing altogether here, and the rfid takes its place just as it does
    // for an empty number.
    QTest::newRow("card without number") << QJsonObject{{"fuelCards", QJsonArray{QJsonObject{{"rfid", "R9"}, {"id", 5}}}}}
                                         << QByteArray("fuelCards") << QVariant("R9=5");
}

void TestTruckModel::loadReplyFallbacks()
{
    QFETCH(QJsonObject, changes);
    QFETCH(QByteArray, property);
    QFETCH(QVariant, value);
    TruckModel model;
    // Written before the load, so the rows without a usable posting can tell an untouched id from
    // a cleared one.
    model.setPostingIdDAT(QStringLiteral("kept"));
    QVERIFY(loadScripted(model, truckReply(changes)));
    QCOMPARE(model.errorText(), QString());
    // The cards are read through their picker model instead of a property, and joined as name=id.
    // value(0) gives an empty pair when no card is checked, so the comparison fails cleanly
    // instead of reading past the end.
    if (property == "fuelCards") {
        const auto [name, id] = model.fuelCardsModel()->checkedItems().value(0);
        QCOMPARE(name + QLatin1Char('=') + id, value.toString());
        return;
    }
    QCOMPARE(model.property(property), value);
}

void TestTruckModel::notFoundChangesNothing()
{
    TruckModel model;
    QSignalSpy loaded(&model, &EditModel::loaded);
    // Status 200 with an empty object counts as not found, the same as a missing record.
    server->script("GET", "trucks/7", {answer(200, QJsonObject())});
    QVERIFY(loadAndSettle(model, QStringLiteral("7")));
    QCOMPARE(model.errorText(), QStringLiteral("Not found!"));
    QCOMPARE(model.fuelType(), QStringLiteral("diesel"));
    // The loaded signal is sent after a failed load as well, so a page waiting for it does not
    // hang. Whether the load worked has to be read from errorText().
    QCOMPARE(loaded.size(), 1);
    // A failed load checks the alerts too.
    QTRY_COMPARE(sent(QStringLiteral("trucks/7/comments-allert-popup")).size(), 1);

    // The second half starts from a record that did load. The 404 on reloading it puts the
    // server's message in errorText() but leaves make and driver as they were.
    QVERIFY(loadScripted(model, truckReply()));
    server->script("GET", "trucks/7", {answer(404, QJsonObject{{"message", "There is no truck 7"}})});
    QVERIFY(loadAndSettle(model, QStringLiteral("7")));
    QCOMPARE(model.errorText(), QStringLiteral("There is no truck 7"));
    QCOMPARE(model.make(), QStringLiteral("Mack"));
    QCOMPARE(model.driverId(), QStringLiteral("3"));
}

void TestTruckModel::groupsAskedOncePerModel()
{
    // The delay keeps the groups call open long enough for both loads below to start before it is
    // answered.
    server->script("GET", "trucks/groups", {QJsonObject{{"pass", true}, {"delayMs", 300}}});
    TruckModel model;
    QSignalSpy loaded(&model, &EditModel::loaded);
    // The second load starts while the groups are still asked for: it waits for them.
    model.load(QStringLiteral("1"));
    model.load(QStringLiteral("2"));
    QVERIFY(loaded.wait(10000));
    QTRY_VERIFY(!model.loading());
    // Two loads, but one loaded signal: the second replaces the first while both depend on the
    // groups, and the record shown is truck 2's.
    QCOMPARE(loaded.size(), 1);
    QCOMPARE(model.unit(), QStringLiteral("T102"));
    QVERIFY(model.groupModel()->rowCount() > 0);
    QVERIFY(loadAndSettle(model, QStringLiteral("1")));
    QVERIFY(loadAndSettle(model, QString()));
    // One call serves four loads, including the one with an empty id, which starts a new truck.
    QCOMPARE(sent(QStringLiteral("trucks/groups")).size(), 1);
    // The replaced load of truck 1 did not get as far as asking for its record. What remains is
    // one call for truck 2 and one for the later load of truck 1.
    QCOMPARE(sent(QStringLiteral("trucks/1")).size() + sent(QStringLiteral("trucks/2")).size(), 2);
}

// The server's text, or the list's own when the reply carries none.
void TestTruckModel::failedGroupsAreAskedAgain_data()
{
    QTest::addColumn<QJsonObject>("reply");
    QTest::addColumn<QString>("shown");
    // A message in the reply is shown to the user as it is; the next row has none, so the model's
    // own wording appears.
    QTest::newRow("server text") << answer(403, QJsonObject{{"message", "No groups for you"}}) << "No groups for you";
    QTest::newRow("no server text") << answer(500, QJsonObject()) << "Unable to load truck groups.";
}

void TestTruckModel::failedGroupsAreAskedAgain()
{
    QFETCH(QJsonObject, reply);
    QFETCH(QString, shown);
    // Just one failing answer is scripted, so the second load further down gets the server's
    // ordinary groups.
    server->script("GET", "trucks/groups", {reply});
    TruckModel model;
    QSignalSpy errors(&model, &EditModel::error);
    QVERIFY(loadAndSettle(model, QStringLiteral("1")));
    QCOMPARE(errors.size(), 1);
    QCOMPARE(errors.first().first().toString(), shown);
    // The record still loads, without its groups.
    QCOMPARE(model.unit(), QStringLiteral("T101"));
    QCOMPARE(model.groupModel()->rowCount(), 0);
    // Truck 1 does have a main group, but with no group list loaded there is nothing to select it
    // from, so it reads empty.
    QCOMPARE(model.mainGroup(), QString());

    QVERIFY(loadAndSettle(model, QStringLiteral("1")));
    // A failed answer is not remembered as the list: the next load asks again, and both the groups
    // and the main group are then filled in.
    QCOMPARE(sent(QStringLiteral("trucks/groups")).size(), 2);
    QVERIFY(model.groupModel()->rowCount() > 0);
    QVERIFY(!model.mainGroup().isEmpty());
}

void TestTruckModel::trailerEnabled_data()
{
    QTest::addColumn<bool>("continuity");
    QTest::addColumn<int>("inProgressOrder");
    QTest::addColumn<bool>("enabled");
    // The trailer is locked just when both conditions hold, that is, the continuity setting is on
    // and an order is in progress. The other rows each take one of the two away.
    QTest::newRow("continuity, order in progress") << true << 12 << false;
    QTest::newRow("continuity, no order") << true << 0 << true;
    QTest::newRow("no continuity") << false << 12 << true;
}

void TestTruckModel::trailerEnabled()
{
    QFETCH(bool, continuity);
    QFETCH(int, inProgressOrder);
    QFETCH(bool, enabled);
    ConfigurationManager::instance().setValue(ConfigurationManager::OrderTimeLocationContinuity, continuity, 0, true);
    TruckModel model;
    // Starts from the opposite of the expected value. The load then has to set the flag itself,
    // and an untouched default cannot make the row pass.
    model.setTrailerEnabled(!enabled);
    QVERIFY(loadScripted(model, truckReply({{"extraData", QJsonObject{{"inProgressOrderId", inProgressOrder}}}})));
    QCOMPARE(model.trailerEnabled(), enabled);
}

void TestTruckModel::mainGroups_data()
{
    QTest::addColumn<QJsonObject>("loaded");   // empty: a new truck
    QTest::addColumn<QStringList>("checked");
    QTest::addColumn<QString>("mainGroup");
    // Without an earlier choice the first checked row becomes the main group: with 2 and 3 checked
    // that is 2.
    QTest::newRow("new truck takes the first checked group") << QJsonObject() << QStringList{"2", "3"} << "2";
    QTest::newRow("new truck, none checked") << QJsonObject() << QStringList{} << "";
    QTest::newRow("main group still checked stays")
        << QJsonObject{{"truckGroups", QJsonArray{QJsonObject{{"id", 1}}, QJsonObject{{"id", 3}}}}, {"truckGroupId", 3}}
        << QStringList{"1", "3"} << "3";
    // Main group 3 is no longer checked, so the choice moves to the first group that is, which is
    // 1.
    QTest::newRow("main group unchecked: the first checked")
        << QJsonObject{{"truckGroups", QJsonArray{QJsonObject{{"id", 1}}, QJsonObject{{"id", 3}}}}, {"truckGroupId", 3}}
        << QStringList{"1", "2"} << "1";
    // This row and the next differ in what was loaded. A truck that already had groups but no main
    // group is taken to be without one on purpose, so checking group 2 as well selects nothing. A
    // truck loaded without groups is treated like a new one, and its first checked group becomes
    // the main group.
    QTest::newRow("groups without main group stay without")
        << QJsonObject{{"truckGroups", QJsonArray{QJsonObject{{"id", 1}}}}} << QStringList{"1", "2"} << "";
    QTest::newRow("no groups: the first checked becomes main")
        << QJsonObject{{"truckGroups", QJsonArray()}} << QStringList{"3"} << "3";
}

void TestTruckModel::mainGroups()
{
    QFETCH(QJsonObject, loaded);
    QFETCH(QStringList, checked);
    QFETCH(QString, mainGroup);
    // The fixed list makes the ids in the table match real rows; it must be scripted before the
    // load that asks for it.
    server->script("GET", "trucks/groups", {groupsReply()});
    TruckModel model;
    if (loaded.isEmpty())
        QVERIFY(loadAndSettle(model, QString()));
    else
        QVERIFY(loadScripted(model, truckReply(loaded)));
    // Watches the picker while it is refilled and fails the test if its rows and signals do not
    // agree.
    QAbstractItemModelTester tester(model.mainGroupModel());
    checkGroups(model, checked);
    // Checking a group is one step and rebuilding the main group picker another. This call does
    // the second: it lists the checked groups after the row of value 0, and keeps, replaces or
    // clears the selection.
    model.fillMainGroups();
    QCOMPARE(model.mainGroup(), mainGroup);
    QStringList rows{"0"};
    rows += checked;
    QCOMPARE(rowValues(model.mainGroupModel(), ComboBoxListModel::ValueRole), rows);
}

void TestTruckModel::newTruck_data()
{
    QTest::addColumn<int>("userType");
    QTest::addColumn<QString>("dispatcherId");
    // A user of type 1 becomes the coordinator of the truck he creates, so his user id 77 is
    // filled in. For an administrator the field stays empty.
    QTest::newRow("coordinator") << 1 << "77";
    QTest::newRow("administrator") << int(RightsChecker::AdministratorType) << "";
}

void TestTruckModel::newTruck()
{
    QFETCH(int, userType);
    QFETCH(QString, dispatcherId);
    // User and company have to be set before the load, because loading with an empty id is what
    // copies them into the new record.
    RightsChecker::instance().setUserType(userType);
    RightsChecker::instance().setUserId(77);
    ConfigurationManager::instance().setValue(ConfigurationManager::CompanyID, 5, 0, true);
    TruckModel model;
    QVERIFY(loadAndSettle(model, QString()));
    QCOMPARE(model.dispatcherId(), dispatcherId);
    QCOMPARE(model.companyId(), QStringLiteral("5"));
    QVERIFY(model.isNew());
    QCOMPARE(sent(QStringLiteral("trucks/groups")).size(), 1);
}

// --- saving ---

void TestTruckModel::saveBody()
{
    TruckModel model;
    QVERIFY(loadScripted(model, truckReply({{"truckGroups", QJsonArray{QJsonObject{{"id", 2}}}}, {"truckGroupId", 2}})));
    server->script("PUT", "trucks/7", {answer(200, truckReply())});
    model.setYear(QStringLiteral("2021"));
    model.setMpg(7.25);
    model.setLocationDate(QDateTime(kToday, QTime(8, 30), Qt::UTC));
    bool success = false;
    QVERIFY(saveAndWait(model, &success));
    QVERIFY2(success, qPrintable(model.errorText()));
    const QJsonArray puts = sent(QStringLiteral("trucks/7"), "PUT");
    QCOMPARE(puts.size(), 1);
    const QJsonObject body = StandInServer::bodyOf(puts.first());
    // The full set of keys is compared, so a field that is added to the body or lost from it fails
    // the test, even one whose value is not checked below. Both lists are sorted, as the order of
    // keys carries no meaning.
    QStringList keys = body.keys();
    QStringList expected{"active", "make", "year", "ownerId", "lessorId", "lesseeId", "companyId", "unitNumber",
                         "comments", "driverId", "assignedDate", "coDriverId", "dispatcherId", "model", "tag", "state",
                         "vinNumber", "expirationDate", "purchaseDate", "liabilityOnDate", "liabilityOffDate",
                         "fuelType", "mpG", "customerId", "trailerId", "locationId", "locationDate", "tax2290DueDate",
                         "truckGroupId", "truckGroups", "fuelCards", "transponders"};
    keys.sort();
    expected.sort();
    QCOMPARE(keys, expected);
    QCOMPARE(body.value("year"), QJsonValue("2021"));
    QCOMPARE(body.value("mpG"), QJsonValue(7.25));
    // Ids are text in the model but numbers in the body. An empty id, such as the co-driver's, is
    // sent as null, and so is an unset date.
    QCOMPARE(body.value("driverId"), QJsonValue(3));
    QCOMPARE(body.value("coDriverId"), QJsonValue(QJsonValue::Null));
    QCOMPARE(body.value("purchaseDate"), QJsonValue(QJsonValue::Null));
    QCOMPARE(body.value("assignedDate"), QJsonValue("2026-01-02"));
    // Just the day is compared, so the test does not depend on how the time and its offset are
    // written.
    QVERIFY(body.value("locationDate").toString().startsWith("2026-05-14T"));
    QCOMPARE(body.value("truckGroupId"), QJsonValue(2));
    QCOMPARE(body.value("truckGroups"), QJsonValue(QJsonArray{QJsonObject{{"id", 2}}}));
    // Groups, cards and transponders are sent as objects holding nothing but an id; the names in
    // the pickers stay behind.
    QCOMPARE(body.value("fuelCards"), QJsonValue(QJsonArray{QJsonObject{{"id", 11}}}));
    QCOMPARE(body.value("transponders"), QJsonValue(QJsonArray{QJsonObject{{"id", 21}}}));
    QCOMPARE(StandInServer::queryOf(puts.first()), (Items{{"extraData", "true"}}));
}

void TestTruckModel::saveRoute_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QByteArray>("method");
    QTest::addColumn<QString>("path");
    QTest::newRow("new truck") << "" << QByteArray("POST") << "trucks";
    QTest::newRow("existing truck") << "7" << QByteArray("PUT") << "trucks/7";
}

void TestTruckModel::saveRoute()
{
    QFETCH(QString, id);
    QFETCH(QByteArray, method);
    QFETCH(QString, path);
    TruckModel model;
    if (id.isEmpty())
        QVERIFY(loadAndSettle(model, QString()));
    else
        QVERIFY(loadScripted(model, truckReply()));
    // Both rows get the same reply, with id 44 and DAT account 6, which differ from what the
    // existing truck 7 holds. That shows which of the two cases takes values over from the reply.
    server->script(method, path, {answer(200, truckReply({{"id", 44}, {"extraData", QJsonObject{{"loadBoardDatProviderId", 6}}}}))});
    model.setUnit(QStringLiteral("T44"));
    bool success = false;
    QVERIFY(saveAndWait(model, &success));
    QVERIFY(success);
    const QJsonArray calls = sent(path, method);
    QCOMPARE(calls.size(), 1);
    QCOMPARE(calls.first()["path"].toString().section('?', 0, 0), "/api/app/" + path);
    // A new truck takes the reply's id and DAT account; an existing one keeps its own.
    QCOMPARE(model.itemId(), id.isEmpty() ? QStringLiteral("44") : id);
    QCOMPARE(model.loadBoardDatProviderId(), id.isEmpty() ? QStringLiteral("6") : QString());
}

void TestTruckModel::failedPostIsNotResent()
{
    TruckModel model;
    QVERIFY(loadAndSettle(model, QString()));
    // A resent call would end with the second answer.
    server->script("POST", "trucks", {answer(422, QJsonObject{{"message", "Unit T44 exists"}}), answer(200, truckReply())});
    // Starts as true, so the failed save has to set it to false for the test to pass.
    bool success = true;
    QVERIFY(saveAndWait(model, &success));
    QVERIFY(!success);
    QCOMPARE(model.errorText(), QStringLiteral("Unit T44 exists"));
    QCOMPARE(sent(QStringLiteral("trucks"), "POST").size(), 1);
    // The truck is still new after the failure, so another save would again create it and not
    // update it.
    QVERIFY(model.isNew());
}

// --- the reassignment list ---

void TestTruckModel::reassignmentGroups()
{
    ReassignmentModel model;
    QAbstractItemModelTester tester(&model);
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    // Clearing an empty list sends no reset, which spares attached views a pointless rebuild.
    model.clear();
    QCOMPARE(resets.size(), 0);
    // Four entries give two rows. A group without checkmarks offers no decision and is dropped, as
    // is an entry that is not an object. Trailer therefore moves up from position 3 to row 1.
    model.setGroups({group("Driver", {checkmark(0), QJsonObject{{"title", "untyped"}}}),
                     group("Empty", {}),
                     "not an object",
                     group("Trailer", {checkmark(2)})});
    QCOMPARE(model.rowCount(), 2);
    // The numbers are Qt::UserRole, which is 256, plus 1 and plus 3. Writing them out pins the
    // order of the roles as well as their names.
    QCOMPARE(model.roleNames().value(257), QByteArray("title"));
    QCOMPARE(model.roleNames().value(259), QByteArray("checkmarks"));
    QCOMPARE(model.index(0).data(ReassignmentModel::TitleRole).toString(), QStringLiteral("Driver"));
    QCOMPARE(model.index(1).data(ReassignmentModel::DescriptionRole).toString(), QStringLiteral("Trailer moves"));
    const QVariantList checkmarks = model.index(0).data(ReassignmentModel::CheckmarksRole).toList();
    QCOMPARE(checkmarks.size(), 2);
    // A checkmark without a type is still listed and starts checked, but carries -1, which matches
    // none of the known types.
    QCOMPARE(checkmarks.at(1).toMap().value("reassignment").toInt(), -1);
    QVERIFY(checkmarks.at(1).toMap().value("checked").toBool());
    // An index beyond the last row is invalid and gives an invalid value. So does a role that the
    // model does not serve, and a row has no children of its own.
    QVERIFY(!model.index(5).data(ReassignmentModel::TitleRole).isValid());
    QVERIFY(!model.index(0).data(Qt::DisplayRole).isValid());
    QCOMPARE(model.rowCount(model.index(0)), 0);
    model.clear();
    QCOMPARE(model.rowCount(), 0);
}

void TestTruckModel::reassignmentSetChecked_data()
{
    QTest::addColumn<int>("group");
    QTest::addColumn<int>("checkmark");
    QTest::addColumn<bool>("checked");
    QTest::addColumn<bool>("changed");
    QTest::newRow("uncheck") << 0 << 1 << false << true;
    // Writing the state a checkmark already has sends no change signal. The rows after this one
    // cover positions outside the list, on both sides, which are ignored.
    QTest::newRow("already checked") << 0 << 1 << true << false;
    QTest::newRow("checkmark beyond") << 0 << 5 << false << false;
    QTest::newRow("checkmark negative") << 0 << -1 << false << false;
    QTest::newRow("group beyond") << 1 << 0 << false << false;
    QTest::newRow("group negative") << -1 << 0 << false << false;
}

void TestTruckModel::reassignmentSetChecked()
{
    QFETCH(int, group);
    QFETCH(int, checkmark);
    QFETCH(bool, checked);
    QFETCH(bool, changed);
    ReassignmentModel model;
    // The leading colons are needed: the fetched variables group and checkmark hide the helper
    // functions of the same names.
    model.setGroups({::group("Driver", {::checkmark(0), ::checkmark(3)})});
    QSignalSpy spy(&model, &QAbstractItemModel::dataChanged);
    model.setChecked(group, checkmark, checked);
    QCOMPARE(spy.size(), changed ? 1 : 0);
    if (changed) {
        QCOMPARE(spy.first().at(0).toModelIndex().row(), group);
        // The signal names just the checkmarks role, so a view does not have to read title and
        // description again.
        QCOMPARE(spy.first().at(2).value<QList<int>>(), QList<int>{ReassignmentModel::CheckmarksRole});
        QVERIFY(!model.index(0).data(ReassignmentModel::CheckmarksRole).toList().at(1).toMap().value("checked").toBool());
    }
}

void TestTruckModel::reassignmentQueries()
{
    ReassignmentModel model;
    const QJsonObject first{{"fuelCards", QJsonArray{QJsonObject{{"cardNumber", "C1"}, {"id", 1}}}},
                            {"transponders", QJsonArray{QJsonObject{{"transponderNumber", "X1"}, {"id", 8}}}}};
    const QJsonObject second{{"fuelCards", QJsonArray{QJsonObject{{"cardNumber", "C2"}, {"id", 2}}}}};
    // The types in order are 3 and 0, then 3 and 4. Type 3 occurs in both groups, which is what
    // the following checks turn on: checkedTypes() lists it once, at its first place, giving 3, 0,
    // 4.
    model.setGroups({group("Cards", {checkmark(3), checkmark(0)}, first), group("More", {checkmark(3), checkmark(4)}, second)});
    QCOMPARE(model.checkedTypes(), (QVariantList{3, 0, 4}));
    // The whole model's cards, for the first checkmark of the type.
    QCOMPARE(model.checkedItems(ReassignmentModel::FuelCard), (Items{{"C1", "1"}, {"C2", "2"}}));
    QCOMPARE(model.checkedItems(ReassignmentModel::Transponder), (Items{{"X1", "8"}}));
    QVERIFY(model.hasType(ReassignmentModel::Driver));
    QVERIFY(!model.hasType(ReassignmentModel::Trailer));
    QVERIFY(!model.isTypeChecked(ReassignmentModel::Trailer));
    // A type that no checkmark has counts as unchecked and brings no items.
    QCOMPARE(model.checkedItems(ReassignmentModel::Trailer), Items{});

    // The first checkmark of a type decides, even when a later one is checked.
    model.setChecked(0, 0, false);
    QVERIFY(!model.isTypeChecked(ReassignmentModel::FuelCard));
    QCOMPARE(model.checkedItems(ReassignmentModel::FuelCard), Items{});
    QCOMPARE(model.checkedTypes(), (QVariantList{0, 3, 4}));
}

// --- the reassignment check ---

void TestTruckModel::reassignmentQuery_data()
{
    QTest::addColumn<QString>("id");           // empty: a new truck
    QTest::addColumn<QVariantMap>("changes");  // property writes after loading
    QTest::addColumn<Items>("query");          // empty: no request
    // Changing the make does not touch an assignment, so there is nothing to ask the server.
    QTest::newRow("nothing changed") << "7" << QVariantMap{{"make", "Volvo"}} << Items{};
    // Taking a driver or a trailer off the truck cannot take one from another truck, so removals
    // ask nothing either. The trailer's 0 is stored as an empty id first.
    QTest::newRow("driver removed") << "7" << QVariantMap{{"driverId", ""}} << Items{};
    QTest::newRow("trailer removed") << "7" << QVariantMap{{"trailerId", "0"}} << Items{};
    // A new driver sends the truck's cards and transponders along with his id. The next row shows
    // that a co-driver or trailer alone does not.
    QTest::newRow("new driver") << "7" << QVariantMap{{"driverId", "5"}}
                                << Items{{"assignedDriverId", "5"}, {"fuelCards[]", "11"}, {"transponders[]", "21"},
                                         {"truckId", "7"}};
    QTest::newRow("co-driver and trailer") << "7" << QVariantMap{{"coDriverId", "6"}, {"trailerId", "8"}}
                                           << Items{{"assignedCoDriverId", "6"}, {"assignedTrailerId", "8"}, {"truckId", "7"}};
    // A new truck has no id and no cards yet, so the driver is the whole query.
    QTest::newRow("new truck") << "" << QVariantMap{{"driverId", "5"}} << Items{{"assignedDriverId", "5"}};
}

void TestTruckModel::reassignmentQuery()
{
    QFETCH(QString, id);
    QFETCH(QVariantMap, changes);
    QFETCH(Items, query);
    TruckModel model;
    if (id.isEmpty())
        QVERIFY(loadAndSettle(model, QString()));
    else
        QVERIFY(loadScripted(model, truckReply()));
    server->script("GET", "trucks/reassignment-info", {answer(200, QJsonArray())});
    // Setting a driver also asks for his coordinator. Answering 9, the coordinator truck 7 already
    // has, keeps that second exchange from raising a question of its own.
    server->script("GET", "drivers/*", {answer(200, QJsonObject{{"dispatcherId", 9}})}, true);
    for (auto it = changes.constBegin(); it != changes.constEnd(); ++it)
        model.setProperty(it.key().toLatin1().constData(), it.value());
    QSignalSpy validated(&model, &EditModel::validated);
    model.validateReassignments();
    if (query.isEmpty()) {
        // No question: the check passes at once.
        QCOMPARE(validated.size(), 1);
        QVERIFY(validated.first().first().toBool());
        QCOMPARE(sent(QStringLiteral("trucks/reassignment-info")).size(), 0);
        return;
    }
    // With a question to ask the result comes later, so the signal must not have been sent by the
    // time validateReassignments() returns.
    QVERIFY(validated.isEmpty());
    QVERIFY(validated.wait(10000));
    const QJsonArray asked = sent(QStringLiteral("trucks/reassignment-info"));
    QCOMPARE(asked.size(), 1);
    QCOMPARE(StandInServer::queryOf(asked.first()), query);
}

void TestTruckModel::reassignmentReplies_data()
{
    QTest::addColumn<QJsonObject>("reply");
    QTest::addColumn<QString>("outcome");   // "valid", "invalid", "dialog"
    QTest::newRow("empty array") << answer(200, QJsonArray()) << "valid";
    // Such groups are dropped by the list model, which leaves nothing to decide, so the check
    // passes as it does for an empty reply.
    QTest::newRow("groups without checkmarks") << answer(200, QJsonArray{group("A", {}), QJsonObject{{"title", "B"}}}) << "valid";
    QTest::newRow("not an array") << answer(200, QJsonObject{{"title", "A"}}) << "valid";
    QTest::newRow("a group") << answer(200, QJsonArray{group("A", {checkmark(0)})}) << "dialog";
    // A failed check stops the save: validated is sent with false and the server's text becomes
    // the error.
    QTest::newRow("failure") << answer(409, QJsonObject{{"message", "Busy"}}) << "invalid";
}

void TestTruckModel::reassignmentReplies()
{
    QFETCH(QJsonObject, reply);
    QFETCH(QString, outcome);
    TruckModel model;
    QVERIFY(loadScripted(model, truckReply()));
    server->script("GET", "trucks/reassignment-info", {reply});
    // Truck 7 was loaded with trailer 4, so this change is what makes the check ask the server at
    // all.
    model.setTrailerId(QStringLiteral("8"));
    QSignalSpy validated(&model, &EditModel::validated);
    QSignalSpy required(&model, &TruckModel::reassignmentRequired);
    QSignalSpy errors(&model, &EditModel::error);
    model.validateReassignments();
    // The check ends in one of two signals, a result or a request for the dialog. Waiting for
    // either lets the comparisons below report which one came.
    QTRY_VERIFY(validated.size() + required.size() > 0);
    QCOMPARE(required.size(), outcome == QLatin1String("dialog") ? 1 : 0);
    if (outcome != QLatin1String("dialog"))
        QCOMPARE(validated.first().first().toBool(), outcome == QLatin1String("valid"));
    if (outcome == QLatin1String("invalid")) {
        QCOMPARE(errors.size(), 1);
        QCOMPARE(model.errorText(), QStringLiteral("Busy"));
        QCOMPARE(model.trailerId(), QStringLiteral("8"));
    }
}

void TestTruckModel::applyAndSave_data()
{
    QTest::addColumn<Unchecks>("unchecked");  // (group, checkmark) the user unchecks
    QTest::addColumn<QString>("driverId");
    QTest::addColumn<QString>("trailerId");
    QTest::addColumn<Items>("reassignments");
    QTest::addColumn<QStringList>("fuelCards");
    // Types 0 and 2 go into the query as reassignments. The accepted cards do not: type 3 shows in
    // the body instead, where cards 31 and 32 replace card 11. The checkmark without a type is not
    // sent either.
    QTest::newRow("all accepted") << Unchecks{} << "5" << "8"
                                  << Items{{"reassignments[]", "0"}, {"reassignments[]", "2"}} << QStringList{"31", "32"};
    // Declining the driver brings back the loaded driver 3, while the cards of the same group are
    // still accepted.
    QTest::newRow("driver declined") << Unchecks{{0, 0}} << "3" << "8" << Items{{"reassignments[]", "2"}}
                                     << QStringList{"31", "32"};
    // Declining both puts back trailer 4 and the truck's own card 11, and just the driver's type 0
    // remains in the query.
    QTest::newRow("trailer and cards declined") << Unchecks{{1, 0}, {0, 1}} << "5" << "4"
                                                << Items{{"reassignments[]", "0"}} << QStringList{"11"};
}

void TestTruckModel::applyAndSave()
{
    QFETCH(Unchecks, unchecked);
    QFETCH(QString, driverId);
    QFETCH(QString, trailerId);
    QFETCH(Items, reassignments);
    QFETCH(QStringList, fuelCards);
    TruckModel model;
    QVERIFY(loadScripted(model, truckReply()));
    server->script("GET", "drivers/*", {answer(200, QJsonObject{{"dispatcherId", 9}})}, true);
    // The new cards are spread over two groups, though just the first has a checkmark of type 3.
    // That one decides for both, so 31 and 32 are accepted or declined together.
    const QJsonObject cards{{"fuelCards", QJsonArray{QJsonObject{{"cardNumber", "C31"}, {"id", 31}}}}};
    const QJsonObject moreCards{{"fuelCards", QJsonArray{QJsonObject{{"cardNumber", "C32"}, {"id", 32}}}}};
    server->script("GET", "trucks/reassignment-info",
                   {answer(200, QJsonArray{group("Driver", {checkmark(0), checkmark(3)}, cards),
                                           group("Trailer", {checkmark(2), QJsonObject{{"title", "untyped"}}}, moreCards)})});
    server->script("PUT", "trucks/7", {answer(200, truckReply())});
    model.setDriverId(QStringLiteral("5"));
    model.setTrailerId(QStringLiteral("8"));
    QSignalSpy required(&model, &TruckModel::reassignmentRequired);
    QSignalSpy saved(&model, &EditModel::saved);
    // save() runs the check first and stops at the dialog. No truck is sent until
    // applyReassignments() continues, and the checkmarks have to be changed before that call.
    model.save();
    QVERIFY(required.wait(10000));
    for (const auto &[groupIndex, checkmarkIndex] : unchecked)
        model.reassignmentModel()->setChecked(groupIndex, checkmarkIndex, false);
    model.applyReassignments();
    QVERIFY(saved.wait(10000));
    QVERIFY(saved.first().first().toBool());
    const QJsonArray puts = sent(QStringLiteral("trucks/7"), "PUT");
    QCOMPARE(puts.size(), 1);
    // The order counts here: the fixed parameter comes first, then the accepted types in the order
    // of the list.
    QCOMPARE(StandInServer::queryOf(puts.first()), (Items{{"extraData", "true"}} + reassignments));
    const QJsonObject body = StandInServer::bodyOf(puts.first());
    QCOMPARE(QString::number(body.value("driverId").toInteger()), driverId);
    QCOMPARE(QString::number(body.value("trailerId").toInteger()), trailerId);
    QStringList sentCards;
    for (const QJsonValue &card : body.value("fuelCards").toArray())
        sentCards.append(QString::number(card["id"].toInteger()));
    QCOMPARE(sentCards, fuelCards);
    // The reply clears the check's state: the next save asks nothing.
    QCOMPARE(model.reassignmentModel()->rowCount(), 0);
    QSignalSpy validated(&model, &EditModel::validated);
    model.validateReassignments();
    // The signal arrives during the call and the number of check requests stays at 1, which shows
    // that the saved driver and trailer no longer count as changes.
    QCOMPARE(validated.size(), 1);
    QCOMPARE(sent(QStringLiteral("trucks/reassignment-info")).size(), 1);
}

void TestTruckModel::failedSaveRestoresCards()
{
    TruckModel model;
    QVERIFY(loadScripted(model, truckReply()));
    server->script("GET", "drivers/*", {answer(200, QJsonObject{{"dispatcherId", 9}})}, true);
    const QJsonObject additional{{"fuelCards", QJsonArray{QJsonObject{{"cardNumber", "C31"}, {"id", 31}}}},
                                 {"transponders", QJsonArray{QJsonObject{{"transponderNumber", "X31"}, {"id", 41}}}}};
    // Kept for repeated use, because the test saves twice and both checks need the same answer.
    server->script("GET", "trucks/reassignment-info",
                   {answer(200, QJsonArray{group("Cards", {checkmark(3), checkmark(4)}, additional)})}, true);
    server->script("PUT", "trucks/7", {answer(422, QJsonObject{{"message", "Card 31 is blocked"}})});
    model.setDriverId(QStringLiteral("5"));
    QSignalSpy required(&model, &TruckModel::reassignmentRequired);
    QSignalSpy saved(&model, &EditModel::saved);
    model.save();
    QVERIFY(required.wait(10000));
    model.applyReassignments();
    QVERIFY(saved.wait(10000));
    QVERIFY(!saved.first().first().toBool());
    QCOMPARE(model.errorText(), QStringLiteral("Card 31 is blocked"));
    // The body shows that card 31 really was sent. The checks below then show that the model went
    // back to card 11 and transponder 21 once the server had refused the save.
    QCOMPARE(StandInServer::bodyOf(sent(QStringLiteral("trucks/7"), "PUT").first()).value("fuelCards"),
             QJsonValue(QJsonArray{QJsonObject{{"id", 31}}}));
    QCOMPARE(model.fuelCardsModel()->checkedItems(), (Items{{"C1", "11"}}));
    QCOMPARE(model.transpondersModel()->checkedItems(), (Items{{"X1", "21"}}));
    // The next save runs the whole check again.
    QCOMPARE(model.reassignmentModel()->rowCount(), 0);
    // Emptied so that the signal of the first save cannot stand in for the second.
    required.clear();
    model.save();
    QVERIFY(required.wait(10000));
    QCOMPARE(sent(QStringLiteral("trucks/reassignment-info")).size(), 2);
}

void TestTruckModel::rejectKeepsTheEdit()
{
    TruckModel model;
    QVERIFY(loadScripted(model, truckReply()));
    server->script("GET", "drivers/*", {answer(200, QJsonObject{{"dispatcherId", 9}})}, true);
    server->script("GET", "trucks/reassignment-info", {answer(200, QJsonArray{group("Driver", {checkmark(0)})})}, true);
    model.setDriverId(QStringLiteral("5"));
    QSignalSpy required(&model, &TruckModel::reassignmentRequired);
    QSignalSpy saved(&model, &EditModel::saved);
    model.save();
    QVERIFY(required.wait(10000));
    // Rejecting ends the save at once: saved is sent with false, the list is emptied and no PUT
    // goes out. Driver 5 stays in the form, so the next save asks about him again.
    model.rejectReassignments();
    QCOMPARE(saved.size(), 1);
    QVERIFY(!saved.first().first().toBool());
    QCOMPARE(model.driverId(), QStringLiteral("5"));
    QCOMPARE(model.reassignmentModel()->rowCount(), 0);
    QCOMPARE(sent(QStringLiteral("trucks/7"), "PUT").size(), 0);
    model.save();
    QVERIFY(required.wait(10000));
}

// --- the driver's coordinator ---

void TestTruckModel::coordinatorReplies_data()
{
    QTest::addColumn<QString>("truckDispatcher");
    QTest::addColumn<QJsonObject>("reply");
    QTest::addColumn<QString>("dispatcherId");       // afterwards
    QTest::addColumn<bool>("asked");                 // connectingDriverWithDispatcher
    QTest::addColumn<bool>("warnsOnSave");           // notifyDriverCoordinatorUpdate on save
    const QJsonObject names{{"driverDispatcher", "Avery Stone"}, {"truckDispatcher", "Blake Rivera"}};
    // Builds a reply around the two names. An undefined value leaves the dispatcherId key out
    // altogether, which is a different reply from one with 0.
    auto with = [&names](const QJsonValue &dispatcher) {
        QJsonObject body = names;
        if (!dispatcher.isUndefined())
            body.insert("dispatcherId", dispatcher);
        return answer(200, body);
    };
    // With no coordinator on the truck there is nothing to overwrite, so the driver's coordinator
    // 12 is taken over without a question.
    QTest::newRow("truck without coordinator adopts") << "" << with(12) << "12" << false << false;
    QTest::newRow("same coordinator") << "9" << with(9) << "9" << false << false;
    // Both have a coordinator and they differ, so the page is asked; until it answers, the truck
    // keeps 9.
    QTest::newRow("other coordinator asks") << "9" << with(12) << "9" << true << false;
    // No question is raised when the driver has no coordinator, but the truck's 9 then differs
    // from his, and validate() gives the warning. A reply without the key is treated the same way.
    QTest::newRow("driver without coordinator") << "9" << with(0) << "9" << false << true;
    QTest::newRow("reply without dispatcherId") << "9" << with(QJsonValue::Undefined) << "9" << false << true;
    // After a failed call the earlier link stays in force: truck and driver are still both at 9,
    // so saving gives no warning.
    QTest::newRow("failure") << "9" << answer(404, QJsonObject{{"message", "No driver 5"}}) << "9" << false << false;
}

void TestTruckModel::coordinatorReplies()
{
    QFETCH(QString, truckDispatcher);
    QFETCH(QJsonObject, reply);
    QFETCH(QString, dispatcherId);
    QFETCH(bool, asked);
    QFETCH(bool, warnsOnSave);
    TruckModel model;
    // An empty text becomes 0 through toInt(), so one column describes the truck with and without
    // a coordinator. The driver's coordinator is loaded with the same number, so the two agree at
    // the start.
    QVERIFY(loadScripted(model, truckReply({{"dispatcherId", truckDispatcher.toInt()},
                                            {"extraData", QJsonObject{{"driverDispatcherId", truckDispatcher.toInt()}}}})));
    server->script("GET", "drivers/5/coordinator", {reply});
    QSignalSpy connecting(&model, &TruckModel::connectingDriverWithDispatcher);
    QSignalSpy errors(&model, &EditModel::error);
    QSignalSpy dispatcherChanged(&model, &TruckModel::dispatcherIdChanged);
    model.setDriverId(QStringLiteral("5"));
    QTRY_COMPARE(sent(QStringLiteral("drivers/5/coordinator")).size(), 1);
    QCOMPARE(StandInServer::queryOf(sent(QStringLiteral("drivers/5/coordinator")).first()),
             (Items{{"dispatcherId", truckDispatcher.isEmpty() ? "0" : truckDispatcher}}));
    // Several rows expect no signal, which means something just after the answer has been handled.
    settle(QStringLiteral("/coordinator"), 1);
    QCOMPARE(connecting.size(), asked ? 1 : 0);
    if (asked) {
        const QList<QVariant> args = connecting.first();
        // The arguments in order are the new driver 5, his coordinator 12, the names of his and
        // the truck's coordinator, the driver he replaces (3) and a flag that is true for a
        // co-driver.
        QCOMPARE(args.at(0).toUInt(), 5u);
        QCOMPARE(args.at(1).toUInt(), 12u);
        QCOMPARE(args.at(2).toString(), QStringLiteral("Avery Stone"));
        QCOMPARE(args.at(3).toString(), QStringLiteral("Blake Rivera"));
        QCOMPARE(args.at(4).toUInt(), 3u);
        QCOMPARE(args.at(5).toBool(), false);
    }
    if (reply.value("status").toInt() != 200)
        QTRY_COMPARE(errors.size(), 1);
    QCOMPARE(model.dispatcherId(), dispatcherId);
    QCOMPARE(model.driverId(), QStringLiteral("5"));
    QSignalSpy warned(&model, &TruckModel::notifyDriverCoordinatorUpdate);
    QSignalSpy validated(&model, &EditModel::validated);
    server->script("GET", "trucks/reassignment-info", {answer(200, QJsonArray())});
    // validate() gives either the warning or goes on to the reassignment check, which asks the
    // server here because the driver has changed. That is why the result may still be on its way
    // and is waited for below.
    model.validate();
    QCOMPARE(warned.size(), warnsOnSave ? 1 : 0);
    if (!warnsOnSave)
        QVERIFY(validated.size() == 1 || validated.wait(10000));
}

void TestTruckModel::coordinatorAsksOnlyForValidIds_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("path");   // empty: nothing asked
    QTest::newRow("removed") << "" << "";
    QTest::newRow("zero") << "0" << "";
    // Zero in any length means no driver, so the id is stored empty and no call is made.
    QTest::newRow("zeros") << "000" << "";
    QTest::newRow("a path in the id") << "x/1" << "drivers/x/1/coordinator";
    QTest::newRow("a number") << "12" << "drivers/12/coordinator";
}

void TestTruckModel::coordinatorAsksOnlyForValidIds()
{
    QFETCH(QString, id);
    QFETCH(QString, path);
    TruckModel model;
    QVERIFY(loadScripted(model, truckReply()));
    // Emptied after the load, so the counts below cover just what setting the driver causes.
    server->clearJournal();
    server->script("GET", "drivers/*", {answer(404, QJsonObject{{"message", "No such driver"}})}, true);
    QSignalSpy errors(&model, &EditModel::error);
    model.setDriverId(id);
    if (path.isEmpty()) {
        QCOMPARE(model.driverId(), QString());
        // Gives a call that was merely queued the chance to go out before the journal is checked
        // for its absence.
        QCoreApplication::processEvents();
        QCOMPARE(server->journal(QStringLiteral("drivers/")).size(), 0);
        return;
    }
    settle(QStringLiteral("/coordinator"), 1);
    const QJsonArray asked = server->journal(QStringLiteral("drivers/"));
    QCOMPARE(asked.size(), 1);
    // The path is decoded before the comparison, so the expected text can be written plainly even
    // when the id contains a slash.
    QCOMPARE(QUrl::fromPercentEncoding(asked.first()["path"].toString().toUtf8()), "/api/app/" + path);
    QCOMPARE(errors.size(), 1);
    // The failed call reports an error but does not undo the user's choice.
    QCOMPARE(model.driverId(), id);
}

void TestTruckModel::connectedDriver_data()
{
    QTest::addColumn<bool>("updateCodriver");
    QTest::newRow("driver") << false;
    QTest::newRow("co-driver") << true;
}

void TestTruckModel::connectedDriver()
{
    QFETCH(bool, updateCodriver);
    TruckModel model;
    QVERIFY(loadScripted(model, truckReply()));
    // Coordinator 12 differs from the truck's 9, which is what raises the question in both rows.
    server->script("GET", "drivers/*", {answer(200, QJsonObject{{"dispatcherId", 12}})}, true);
    QSignalSpy connecting(&model, &TruckModel::connectingDriverWithDispatcher);
    if (updateCodriver)
        model.setCoDriverId(QStringLiteral("6"));
    else
        model.setDriverId(QStringLiteral("6"));
    QVERIFY(connecting.wait(10000));
    const QList<QVariant> args = connecting.first();
    // The fifth argument is the person being replaced: driver 3 in the one case and 0 in the
    // other, since the truck was loaded without a co-driver.
    QCOMPARE(args.at(4).toUInt(), updateCodriver ? 0u : 3u);
    QCOMPARE(args.at(5).toBool(), updateCodriver);

    // The page accepts: the coordinator follows the driver, without a new question.
    server->clearJournal();
    QSignalSpy dispatcherChanged(&model, &TruckModel::dispatcherIdChanged);
    // Hands back the ids and the flag just as the signal delivered them, which is how an accepted
    // question reaches the model. The flag decides whether the id belongs to the driver or the
    // co-driver.
    model.driverWithDispatcherConnected(args.at(0).toUInt(), args.at(1).toUInt(), args.at(5).toBool());
    QCOMPARE(dispatcherChanged.size(), 1);
    QCOMPARE(model.dispatcherId(), QStringLiteral("12"));
    QCOMPARE(model.driverId(), updateCodriver ? QStringLiteral("3") : QStringLiteral("6"));
    QCOMPARE(model.coDriverId(), updateCodriver ? QStringLiteral("6") : QString());
    QCoreApplication::processEvents();
    // The driver is set to the id he already has, so accepting must not start another coordinator
    // call, which could raise the same question again.
    QCOMPARE(server->journal(QStringLiteral("drivers/")).size(), 0);
    // The driver's coordinator is the truck's now: saving gives no warning.
    QSignalSpy warned(&model, &TruckModel::notifyDriverCoordinatorUpdate);
    server->script("GET", "trucks/reassignment-info", {answer(200, QJsonArray())});
    model.validate();
    QCOMPARE(warned.size(), 0);
}

void TestTruckModel::validateWarnsOfACoordinatorChange_data()
{
    QTest::addColumn<QJsonObject>("changes");
    QTest::addColumn<QString>("dispatcherId");   // written on the page; empty: untouched
    QTest::addColumn<bool>("warns");
    // Truck and driver both have 9 here, so the two rows using it differ just in what is written
    // on the page: nothing, or 10.
    const QJsonObject linked{{"extraData", QJsonObject{{"driverDispatcherId", 9}}}};
    QTest::newRow("coordinator linked with the driver") << linked << "" << false;
    QTest::newRow("coordinator changed on the page") << linked << "10" << true;
    // Replacing extraData with an empty object takes the driver's coordinator away while the truck
    // keeps 9, and that difference is enough for a warning. The next row has the same gap but no
    // driver, so there is nobody to warn about.
    QTest::newRow("driver has no known coordinator") << QJsonObject{{"extraData", QJsonObject{}}} << "" << true;
    QTest::newRow("no driver") << QJsonObject{{"driverId", 0}, {"extraData", QJsonObject{}}} << "" << false;
}

void TestTruckModel::validateWarnsOfACoordinatorChange()
{
    QFETCH(QJsonObject, changes);
    QFETCH(QString, dispatcherId);
    QFETCH(bool, warns);
    TruckModel model;
    QVERIFY(loadScripted(model, truckReply(changes)));
    if (!dispatcherId.isEmpty())
        model.setDispatcherId(dispatcherId);
    QSignalSpy warned(&model, &TruckModel::notifyDriverCoordinatorUpdate);
    QSignalSpy validated(&model, &EditModel::validated);
    model.validate();
    QCOMPARE(warned.size(), warns ? 1 : 0);
    // Without a warning the reassignment check runs (nothing changed: it passes at once).
    QCOMPARE(validated.size(), warns ? 0 : 1);
}

void TestTruckModel::lateReplyOfAReplacedDriver()
{
    TruckModel model;
    QVERIFY(loadScripted(model, truckReply()));
    // The first driver's answer comes late and would ask about him.
    server->script("GET", "drivers/5/coordinator", {QJsonObject{{"status", 200}, {"delayMs", 300},
                                                                {"body", QJsonObject{{"dispatcherId", 12}}}}});
    // Driver 6 has the truck's own coordinator, so his answer raises no question. Any question
    // seen below could come just from the late answer for driver 5, whose 12 differs from 9.
    server->script("GET", "drivers/6/coordinator", {answer(200, QJsonObject{{"dispatcherId", 9}})});
    QSignalSpy connecting(&model, &TruckModel::connectingDriverWithDispatcher);
    model.setDriverId(QStringLiteral("5"));
    model.setDriverId(QStringLiteral("6"));
    // Waits for both calls to finish. Stopping after the quick one would end the test before the
    // late answer had a chance to do harm.
    settle(QStringLiteral("/coordinator"), 2);
    QCOMPARE(connecting.size(), 0);
    QCOMPARE(model.driverId(), QStringLiteral("6"));
    QCOMPARE(model.dispatcherId(), QStringLiteral("9"));
}

void TestTruckModel::assignedDateStamp()
{
    TruckModel model;
    server->script("GET", "drivers/*", {answer(200, QJsonObject{{"dispatcherId", 9}})}, true);
    // Loading keeps the stored date, also though the load announces the driver.
    QVERIFY(loadScripted(model, truckReply()));
    QCOMPARE(model.assignedDate(), QDate(2026, 1, 2));
    // Assigning a driver stamps the current day of the fixed clock; removing him, as tested below,
    // clears the date.
    model.setDriverId(QStringLiteral("5"));
    QCOMPARE(model.assignedDate(), kToday);
    model.setAssignedDate(QDate(2026, 2, 1));
    model.setDriverId(QString());
    QCOMPARE(model.assignedDate(), QDate());

    // A declined driver change restores the saved driver and stamps again.
    model.setDriverId(QStringLiteral("5"));
    // A date other than today is written over the stamp, so the stamp made when the driver is
    // restored can be told apart from the one made when driver 5 was set.
    model.setAssignedDate(QDate(2026, 2, 1));
    server->script("GET", "trucks/reassignment-info", {answer(200, QJsonArray{group("Driver", {checkmark(0)})})});
    server->script("PUT", "trucks/7", {answer(200, truckReply())});
    QSignalSpy required(&model, &TruckModel::reassignmentRequired);
    QSignalSpy saved(&model, &EditModel::saved);
    model.validateReassignments();
    QVERIFY(required.wait(10000));
    model.reassignmentModel()->setChecked(0, 0, false);
    // Driver and date are compared right after this call, without waiting: the declined change is
    // undone before the server answers.
    model.applyReassignments();
    QCOMPARE(model.driverId(), QStringLiteral("3"));
    QCOMPARE(model.assignedDate(), kToday);

    // Before the record is ready nothing is stamped.
    TruckModel fresh;
    // This model has not been loaded, so the driver is set but the assigned date stays unset.
    fresh.setDriverId(QStringLiteral("5"));
    QCOMPARE(fresh.assignedDate(), QDate());
}

// Supplies main() with an application object, which gives the network calls and signals their
// event loop. The moc include after it is needed because the class with Q_OBJECT is defined in
// this source and not in a header.
QTEST_MAIN(TestTruckModel)
#include "tst_truckmodel.moc"
