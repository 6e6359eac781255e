// The small editors of a unit's records, transponders and groups against the
// stand-in: odometer and engine-hour readings (create only), truck inventory,
// transponders with their provider names, the driver, truck and customer group
// editors with the truck group's preset, and the two group pickers.
#include "../network/networkfixture.h"
#include "core/datetime/datehelper.h"
#include "gui/models/providers/tollprovidersmodel.h"
#include "editmodelwaits.h"
#include "gui/models/drivers/driverinventorymodel.h"
#include "gui/models/groups/customersgroupmodel.h"
#include "gui/models/groups/drivergroupseditmodel.h"
#include "gui/models/groups/drivergroupslistmodel.h"
#include "gui/models/groups/truckgroupseditmodel.h"
#include "gui/models/groups/truckgroupslistmodel.h"
#include "gui/models/highlights/highlightsetsmodel.h"
#include "gui/models/pickers/comboboxlistmodel.h"
#include "gui/models/pickers/multicomboboxmodel.h"
#include "gui/models/trailers/trailerenginehourmodel.h"
#include "gui/models/trucks/transpondermodel.h"
#include "gui/models/trucks/truckinventorymodel.h"
#include "gui/models/trucks/truckodometermodel.h"
#include "pickerrows.h"
#include "temporaryhome.h"
#include "testwaits.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

// Drives the client's edit models against one server object and checks both ends: what the model
// holds and which request arrived. A case scripts an answer or relies on the demo data, opens a
// model with loadAndSettle, changes it, saves with saveAndWait, then reads the journal or the
// stored record. The server lives for the whole run, while scripts, journal and session are
// renewed before each case, so records saved by one case can still be there in the next. Scripts
// must be in place before the model that will ask for them sends its request. The instant below
// serves as the clock for the dates compared.
const QDateTime kNow(QDate(2026, 5, 14), QTime(15, 30), Qt::UTC);


// The shown names and values of a multi-select list as "name=value".
QStringList itemsOf(const MultiComboBoxModel &model)
{
    // A row lacking a part still yields an entry: id 4 without a name becomes "=4", and a row with
    // neither becomes "=". Row order is kept, so comparing the result also checks the order.
    QStringList items;
    for (int row = 0; row < model.rowCount(); ++row) {
        const QModelIndex index = model.index(row, 0);
        items.append(index.data(MultiComboBoxModel::NameRole).toString() + QLatin1Char('=')
                     + index.data(MultiComboBoxModel::ValueRole).toString());
    }
    return items;
}

} // namespace

// Qt Test runs the private slots in the order they are declared, and pairs a slot with the one of
// the same name ending in _data, which supplies its rows. init() and cleanup() run around each
// row, so two rows of one case do not share a session or a journal.
class TestTruckRecords : public QObject
{
    Q_OBJECT

    std::unique_ptr<TemporaryHome> home;
    // Created once in initTestCase() and shared by the cases. Members are destroyed in reverse
    // order, so a session still open goes before the server it talks to, and the server before the
    // temporary home.
    std::unique_ptr<StandInServer> server;
    // Replaced in init() and dropped in cleanup(), so a case starts with a freshly signed-in
    // client.
    std::unique_ptr<ClientSession> session;

    // Gives the body of the latest matching request. With no match it returns an empty object, so
    // a comparison with an expected body fails normally instead of reading past an empty array.
    QJsonObject lastBody(const QString &path, const QByteArray &method) const
    {
        const QJsonArray calls = server->journal(path, method);
        return calls.isEmpty() ? QJsonObject() : StandInServer::bodyOf(calls.last());
    }
    // Requests for readings of any unit.
    int readingCalls() const
    {
        // Neither method nor full path is given, so reads and writes for trucks and trailers alike
        // are counted. A result of 0 therefore means that no reading request was made at all.
        return int(server->journal("odometers").size() + server->journal("engine-hours").size());
    }
    // Counts only the journal entries whose path ends with the one given. For example, a request
    // to trucks/1/inventory/7 does not count as one to trucks/1/inventory, which lets a case tell
    // creating in a collection from updating one of its records.
    int calls(const QString &path, const QByteArray &method) const
    {
        int count = 0;
        for (const QJsonValue &entry : server->journal(path, method)) {
            if (entry.toObject().value("path").toString().endsWith(path))
                ++count;
        }
        return count;
    }
    // The stored record GET path answers the administrator with.
    QJsonObject stored(const QString &path) const
    {
        // Signs in separately from the client's session and asks the server directly, so the
        // result shows what the server keeps and not what an edit model remembers.
        const QJsonObject granted = server->signIn(QLatin1String(StandInServer::kAdministrator), server->demoPassword(),
                                                   QLatin1String(StandInServer::kFreightTenant));
        return server->call("GET", path, {}, StandInServer::sessionHeaders(granted)).object();
    }

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void newReadings_data();
    void newReadings();
    void readingsOnlyCreate_data();
    void readingsOnlyCreate();
    void readingWithoutUnit();
    void readingSaveFailure();

    void inventoryNewItem();
    void inventoryLoadAndSave();
    void inventoryNotFound();

    void transponderDefaults();
    void transponderBodies_data();
    void transponderBodies();
    void transponderProviderRoundTrips_data();
    void transponderProviderRoundTrips();
    void transponderCreateReplyRefreshes();
    void transponderLoadErrors();
    void transponderDemoRows();

    void groupEditors_data();
    void groupEditors();
    void groupLoadFailures_data();
    void groupLoadFailures();
    void groupSaveFailureEmitsNoError();
    void highlightSetIdRules_data();
    void highlightSetIdRules();
    void highlightPresets();
    void highlightPresetsFailure();
    void demoTruckGroups();
    void badHighlightSetIdKeepsTheGroup();

    void groupLists_data();
    void groupLists();
    void groupListDestroyedBeforeReply();
};

void TestTruckRecords::initTestCase()
{
    home = std::make_unique<TemporaryHome>();
    // The order matters: the server must be running before the client is prepared for it, and a
    // failure here stops the run with the server's own error text.
    server = std::make_unique<StandInServer>();
    QVERIFY2(server->isRunning(), qPrintable(server->errorString()));
    prepareClientFor(*server);
    // With the clock fixed, a date taken while a model loads and one taken later in the comparison
    // are equal, even if the run crosses a second or midnight.
    DateHelper::setClock([] { return kNow; });
}

void TestTruckRecords::init()
{
    // A case that stopped early may leave scripted answers unused, and these would otherwise reply
    // to the next case. Records kept by the server are not reset here.
    server->clearScripts();
    server->clearJournal();
    session = std::make_unique<ClientSession>(*server);
    QVERIFY(session->signIn(*server));
}

void TestTruckRecords::cleanup()
{
    session.reset();
}

// A new reading starts at the server's now with 0 and goes out once by POST with
// its own body keys; the reply's id becomes the reading's.
void TestTruckRecords::newReadings_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QStringList>("keys");
    QTest::newRow("odometer") << "truck_odometers" << "trucks/1/odometers"
                              << QStringList{"comments", "date", "odometer", "truckId"};
    QTest::newRow("engine hours") << "trailer_engine_hours" << "trailers/1/engine-hours"
                                  << QStringList{"date", "engineHours", "trailerId"};
}

void TestTruckRecords::newReadings()
{
    QFETCH(QString, table);
    QFETCH(QString, path);
    QFETCH(QStringList, keys);
    std::unique_ptr<EditModel> model;
    // One flag chooses the class and, further down, the property and body names. The two editors
    // are handled through their common EditModel base, so their values are read and written by
    // property name.
    const bool odometer = table == u"truck_odometers";
    if (odometer) {
        auto *reading = new TruckOdometerModel;
        reading->setTruckId("1");
        // A reading left over from an earlier opening is cleared.
        reading->setOdometer(5);
        reading->setComment("old");
        model.reset(reading);
    } else {
        auto *reading = new TrailerEngineHourModel;
        reading->setTrailerId("1");
        reading->setHours(7);
        model.reset(reading);
    }
    // An empty id opens the editor for a new record. The unit was set before this call and must
    // survive it, since the body is later expected to carry it.
    QVERIFY(loadAndSettle(*model, QString()));
    // Opening a new reading needs nothing from the server: date and zero value are filled in by
    // the client.
    QCOMPARE(readingCalls(), 0);
    QCOMPARE(model->property("date").toDateTime(), DateHelper::currentServerDateTime());
    QCOMPARE(model->property(odometer ? "odometer" : "hours").toInt(), 0);
    if (odometer)
        QCOMPARE(model->property("comment").toString(), QString());

    model->setProperty(odometer ? "odometer" : "hours", 182345);
    if (odometer)
        model->setProperty("comment", "Fuel stop");
    bool success = false;
    QVERIFY(saveAndWait(*model, &success));
    QVERIFY2(success, qPrintable(model->errorText()));
    // Exactly one POST may arrive. A second one would store the same reading twice.
    QCOMPARE(calls(path, "POST"), 1);
    const QJsonObject body = lastBody(path, "POST");
    // The whole set of keys is compared, so a key too many fails just as one missing does. The
    // expected lists are written in alphabetical order to match the sorted one.
    QStringList sent = body.keys();
    sent.sort();
    QCOMPARE(sent, keys);
    // The editor calls its value "hours" but the body calls it "engineHours"; the odometer uses
    // one name for both.
    QCOMPARE(body.value(odometer ? "odometer" : "engineHours"), QJsonValue(182345));
    // The unit id is held as the text "1" in the model and must leave as the number 1.
    QCOMPARE(body.value(odometer ? "truckId" : "trailerId"), QJsonValue(1));
    // The expected text goes through the same two DateHelper steps, so the check depends on the
    // server's time zone being applied and not on a fixed string.
    QCOMPARE(body.value("date").toString(),
             DateHelper::toIsoString(DateHelper::asServerDateTime(DateHelper::currentServerDateTime())));
    if (odometer)
        QCOMPARE(body.value("comments"), QJsonValue("Fuel stop"));
    QVERIFY(!model->isNew());
    // The id now in the model came from the reply. Reading the record back under it, as in
    // trucks/1/odometers/ followed by the id, shows that it names the record just created.
    const QJsonObject saved = stored(path + u'/' + model->itemId());
    QCOMPARE(saved.value(odometer ? "odometer" : "engineHours"), QJsonValue(182345));
}

// A reading opened by its id is never fetched and never written back.
void TestTruckRecords::readingsOnlyCreate_data()
{
    QTest::addColumn<bool>("odometer");
    QTest::newRow("odometer") << true;
    QTest::newRow("engine hours") << false;
}

void TestTruckRecords::readingsOnlyCreate()
{
    QFETCH(bool, odometer);
    std::unique_ptr<EditModel> model;
    if (odometer) {
        auto *reading = new TruckOdometerModel;
        reading->setTruckId("1");
        model.reset(reading);
    } else {
        auto *reading = new TrailerEngineHourModel;
        reading->setTrailerId("1");
        model.reset(reading);
    }
    QVERIFY(loadAndSettle(*model, "1"));
    QVERIFY(model->readOnly());
    // Both editors are held to the one text of TruckOdometerModel, so changing the message for
    // engine hours alone breaks the second row.
    QCOMPARE(model->errorText(), TruckOdometerModel::readOnlyText());
    QCOMPARE(readingCalls(), 0);
    // Asked to save all the same, it sends nothing.
    model->setProperty(odometer ? "odometer" : "hours", 1);
    // The property is changed first so that there would be something to write. The short wait that
    // follows gives an unwanted request time to arrive, as there is no event to wait for when
    // nothing is sent.
    model->save();
    QTest::qWait(100);
    QTRY_VERIFY(!model->saving());
    QCOMPARE(readingCalls(), 0);
    // The same editor opened for a new reading may write again.
    QVERIFY(loadAndSettle(*model, ""));
    QVERIFY(!model->readOnly());
    QCOMPARE(model->errorText(), QString());
}

void TestTruckRecords::readingWithoutUnit()
{
    TruckOdometerModel model;
    // The id "0" means no truck and is stored as an empty text, so the later save has no unit to
    // address.
    model.setTruckId("0");
    QCOMPARE(model.truckId(), QString());
    QVERIFY(loadAndSettle(model, QString()));
    // Starts as true so that the check below passes only if the save really reported a failure.
    bool success = true;
    // The refusal comes from the client: the save ends with an error text, and the journal shows
    // that no request was made.
    QVERIFY(saveAndWait(model, &success));
    QVERIFY(!success);
    QVERIFY(!model.errorText().isEmpty());
    QCOMPARE(readingCalls(), 0);
}

// A failed create is not sent again and leaves the reading new.
void TestTruckRecords::readingSaveFailure()
{
    // Scripted for the create only. The message in the answer's body is what the user must see, so
    // it is compared word for word below.
    server->script("POST", "trucks/1/odometers", {answer(500, QJsonObject{{"message", "odometer store down"}})});
    TruckOdometerModel model;
    model.setTruckId("1");
    QVERIFY(loadAndSettle(model, QString()));
    bool success = true;
    QVERIFY(saveAndWait(model, &success));
    QVERIFY(!success);
    QCOMPARE(model.errorText(), QString("odometer store down"));
    QVERIFY(model.isNew());
    // A resend would come after the failure was reported, so the count is taken only after a
    // pause. A POST may have been carried out despite its error, and repeating it could create a
    // second reading.
    QTest::qWait(200);
    QCOMPARE(calls("trucks/1/odometers", "POST"), 1);
}

// A new item: today's server date by the driver inventory's own routine, quantity 1.
void TestTruckRecords::inventoryNewItem()
{
    TruckInventoryModel truck;
    truck.setTruckId("1");
    DriverInventoryModel driver;
    // The spies are attached before loading, because a new item announces itself during the load
    // and no reply follows that could be waited for.
    QSignalSpy loaded(&truck, &EditModel::loaded);
    QSignalSpy changed(&truck, &EditModel::dataChanged);
    // Here "0" opens a new item, just as the empty id does in the readings' cases.
    QVERIFY(loadAndSettle(truck, "0"));
    QVERIFY(loadAndSettle(driver, "0"));
    QCOMPARE(truck.date(), DateHelper::currentServerDate());
    // The two inventory editors must agree on the starting date. Comparing them directly catches a
    // change made to only one of them.
    QCOMPARE(truck.date(), driver.date());
    QCOMPARE(truck.quantity(), 1u);
    QCOMPARE(loaded.size(), 1);
    QVERIFY(!changed.isEmpty());
    // Loading resets the item's own fields but not the truck it belongs to, which the host sets
    // beforehand.
    QCOMPARE(truck.truckId(), QString("1"));

    truck.setName("Chains");
    // Zero is a value the user may choose. It must go out as 0 and not be replaced by the starting
    // quantity of 1.
    truck.setQuantity(0);
    bool success = false;
    QVERIFY(saveAndWait(truck, &success));
    QVERIFY2(success, qPrintable(truck.errorText()));
    const QJsonObject body = lastBody("trucks/1/inventory", "POST");
    QCOMPARE(body.value("quantity"), QJsonValue(0));
    QCOMPARE(body.value("truckId"), QJsonValue(1));
    // An inventory item carries a plain date without a time, unlike the readings, which send a
    // full date and time.
    QCOMPARE(body.value("date"), QJsonValue(DateHelper::currentServerDate().toString(Qt::ISODate)));
    QCOMPARE(body.value("name"), QJsonValue("Chains"));
    QVERIFY(!truck.isNew());
}

// An item opened for Edit keeps the host's truck whatever the reply names, and goes back by PUT.
void TestTruckRecords::inventoryLoadAndSave()
{
    // The reply names truck 9 on purpose while the host has set truck 1. The model must still hold
    // "1" after the load and send 1 in the PUT, or an edit would move the item to another truck.
    server->script("GET", "trucks/1/inventory/7",
                   {answer(200, QJsonObject{{"id", 7}, {"truckId", 9}, {"date", "2026-01-20"}, {"name", "Straps"},
                                            {"comments", "Blue"}, {"quantity", 12}})});
    server->script("PUT", "trucks/1/inventory/7", {answer(200, QJsonObject{{"id", 7}})});
    TruckInventoryModel model;
    model.setTruckId("1");
    QVERIFY(loadAndSettle(model, "7"));
    QCOMPARE(model.errorText(), QString());
    QCOMPARE(model.date(), QDate(2026, 1, 20));
    QCOMPARE(model.name(), QString("Straps"));
    QCOMPARE(model.comments(), QString("Blue"));
    QCOMPARE(model.quantity(), 12u);
    QCOMPARE(model.truckId(), QString("1"));
    // A seven-digit quantity has to reach the body unchanged, with no rounding or upper limit
    // applied on the way.
    model.setQuantity(9999999);
    bool success = false;
    QVERIFY(saveAndWait(model, &success));
    QVERIFY(success);
    const QJsonObject body = lastBody("trucks/1/inventory/7", "PUT");
    QCOMPARE(body.value("truckId"), QJsonValue(1));
    QCOMPARE(body.value("quantity"), QJsonValue(9999999));
    // Saving a loaded item must not also create one in the collection.
    QCOMPARE(calls("trucks/1/inventory", "POST"), 0);
}

void TestTruckRecords::inventoryNotFound()
{
    // An answer of 200 with an empty object counts as a missing record, so the editor reports an
    // error though the request itself succeeded.
    server->script("GET", "trucks/1/inventory/8", {answer(200, QJsonObject{})});
    TruckInventoryModel model;
    model.setTruckId("1");
    QVERIFY(loadAndSettle(model, "8"));
    QCOMPARE(model.errorText(), QString("Not found!"));
}

void TestTruckRecords::transponderDefaults()
{
    TransponderModel model;
    // The picker offers no row for E-ZPass, although that provider has a name of its own. The
    // first row's label is a single blank, not an empty text, and stands for no provider.
    QCOMPARE(rowsOf(*model.providerModel()),
             (QStringList{" =0", "I-PASS=2", "Bestpass=3", "Ktag=4", "Expresstoll=5", "PrePass=6"}));
    QCOMPARE(model.provider(), TollProvidersModel::Empty);
    QVERIFY(model.active());
    // The fields are changed away from their defaults first; otherwise the checks after the load
    // would pass even if the load reset nothing.
    model.setTransponderNumber("X");
    model.setActive(false);
    model.setProvider(TollProvidersModel::Ktag);
    QSignalSpy changed(&model, &EditModel::dataChanged);
    QVERIFY(loadAndSettle(model, QString()));
    QVERIFY(!changed.isEmpty());
    QCOMPARE(model.transponderNumber(), QString());
    QVERIFY(model.active());
    QCOMPARE(model.provider(), TollProvidersModel::Empty);
    QCOMPARE(TollProvidersModel::providerName(TollProvidersModel::EZPass), QString("E-ZPass"));
    // The empty provider and a number beyond the last one both give an empty name, so a caller
    // gets text back for any of these values.
    QCOMPARE(TollProvidersModel::providerName(0), QString());
    QCOMPARE(TollProvidersModel::providerName(7), QString());
}

// The body of a new and of an existing transponder: ids as numbers or null, the
// provider by its enumerator's name.
void TestTruckRecords::transponderBodies_data()
{
    QTest::addColumn<QString>("driverId");
    QTest::addColumn<QString>("truckId");
    QTest::addColumn<int>("provider");
    QTest::addColumn<bool>("active");
    QTest::addColumn<QJsonObject>("expected");
    QTest::newRow("unchanged new") << "" << "" << 0 << true
                                   << QJsonObject{{"driverId", QJsonValue::Null}, {"truckId", QJsonValue::Null},
                                                  {"provider", "Empty"}, {"active", true}};
    // A carried driver and truck arrive as the numbers 1 and 2, while an empty id and "0" both
    // become null in the other rows.
    QTest::newRow("carried") << "1" << "2" << int(TollProvidersModel::IPass) << false
                             << QJsonObject{{"driverId", 1}, {"truckId", 2}, {"provider", "IPass"}, {"active", false}};
    QTest::newRow("zero ids") << "0" << "0" << int(TollProvidersModel::PrePass) << true
                              << QJsonObject{{"driverId", QJsonValue::Null}, {"truckId", QJsonValue::Null},
                                             {"provider", "PrePass"}, {"active", true}};
}

void TestTruckRecords::transponderBodies()
{
    QFETCH(QString, driverId);
    QFETCH(QString, truckId);
    QFETCH(int, provider);
    QFETCH(bool, active);
    QFETCH(QJsonObject, expected);
    TransponderModel model;
    // The load comes before the setters, because opening a new transponder puts its fields back to
    // their defaults and would wipe values set earlier.
    QVERIFY(loadAndSettle(model, QString()));
    model.setDriverId(driverId);
    model.setTruckId(truckId);
    model.setProvider(TollProvidersModel::Provider(provider));
    model.setActive(active);
    model.setTransponderNumber("AB-12.3");
    bool success = false;
    QVERIFY(saveAndWait(model, &success));
    QVERIFY2(success, qPrintable(model.errorText()));
    QCOMPARE(calls("transponders", "POST"), 1);
    // The number is the same for every row, so it is added here and not repeated in the table.
    expected.insert("transponderNumber", "AB-12.3");
    // The complete object is compared, so an additional key or an id sent as text fails the case.
    QCOMPARE(lastBody("transponders", "POST"), expected);
    const QString id = model.itemId();
    QVERIFY(!id.isEmpty());
    // Saved again, it goes by PUT with the same body.
    QVERIFY(saveAndWait(model, &success));
    QVERIFY(success);
    QCOMPARE(lastBody("transponders/" + id, "PUT"), expected);
    // Confirms that the server accepted the provider's name and kept it, since the PUT's body
    // alone shows only what was sent.
    QCOMPARE(stored("transponders/" + id).value("provider"), expected.value("provider"));
}

// A stored provider comes back as stored unless the user picks another.
void TestTruckRecords::transponderProviderRoundTrips_data()
{
    // The columns follow the case: what the server holds, what the model shows for it, what an
    // untouched save sends, what the user then picks and what goes out after that.
    QTest::addColumn<QJsonValue>("stored");
    QTest::addColumn<int>("provider");
    QTest::addColumn<QJsonValue>("sent");
    QTest::addColumn<int>("picked");
    QTest::addColumn<QJsonValue>("sentAfterPick");
    QTest::newRow("E-ZPass") << QJsonValue("EZPass") << int(TollProvidersModel::EZPass) << QJsonValue("EZPass")
                             << int(TollProvidersModel::Ktag) << QJsonValue("Ktag");
    // The value -1 marks a stored provider that matches no enumerator. The model shows it as
    // neither known nor empty, and the original text goes back, so editing another field does not
    // erase it.
    QTest::newRow("unknown name") << QJsonValue("SunPass") << -1 << QJsonValue("SunPass")
                                  << int(TollProvidersModel::Empty) << QJsonValue("Empty");
    // Names are matched with their exact case: "prepass" is not taken for PrePass, and it is
    // returned in lower case until the user picks a provider.
    QTest::newRow("other case") << QJsonValue("prepass") << -1 << QJsonValue("prepass")
                                << int(TollProvidersModel::PrePass) << QJsonValue("PrePass");
    QTest::newRow("null") << QJsonValue(QJsonValue::Null) << -1 << QJsonValue(QJsonValue::Null)
                          << int(TollProvidersModel::IPass) << QJsonValue("IPass");
    // The number 3 equals the picker's value for Bestpass, but a stored number is not read as an
    // enumerator. It loads as -1 and is sent back as 3; only picking Bestpass turns it into the
    // name.
    QTest::newRow("a number") << QJsonValue(3) << -1 << QJsonValue(3) << int(TollProvidersModel::Bestpass)
                              << QJsonValue("Bestpass");
}

void TestTruckRecords::transponderProviderRoundTrips()
{
    QFETCH(QJsonValue, stored);
    QFETCH(int, provider);
    QFETCH(QJsonValue, sent);
    QFETCH(int, picked);
    QFETCH(QJsonValue, sentAfterPick);
    server->script("GET", "transponders/41",
                   {answer(200, QJsonObject{{"id", 41}, {"transponderNumber", "ez-1"}, {"provider", stored},
                                            {"active", false}, {"driverId", 3}, {"truckId", QJsonValue::Null}})});
    server->script("PUT", "transponders/41", {answer(200, QJsonObject{{"id", 41}})}, true);
    TransponderModel model;
    QVERIFY(loadAndSettle(model, "41"));
    QCOMPARE(int(model.provider()), provider);
    QCOMPARE(model.transponderNumber(), QString("ez-1"));
    QCOMPARE(model.driverId(), QString("3"));
    // A null truck becomes an empty text in the model, the reverse of what happens when a body is
    // built.
    QCOMPARE(model.truckId(), QString());
    QVERIFY(!model.active());
    // Only the number is edited before the first save, so the provider in that body is the
    // untouched one.
    model.setTransponderNumber("EZ-2");
    bool success = false;
    QVERIFY(saveAndWait(model, &success));
    QVERIFY(success);
    QCOMPARE(lastBody("transponders/41", "PUT").value("provider"), sent);
    // An explicit pick takes over from the remembered stored value, and this includes picking the
    // empty provider, which is sent as "Empty".
    model.setProvider(TollProvidersModel::Provider(picked));
    QVERIFY(saveAndWait(model, &success));
    QCOMPARE(lastBody("transponders/41", "PUT").value("provider"), sentAfterPick);
}

// The create reply's row replaces every field with the server's copy.
void TestTruckRecords::transponderCreateReplyRefreshes()
{
    // Every field of the answer differs from what the model holds before the save. A field not
    // taken over from the reply therefore shows up in the checks below.
    server->script("POST", "transponders",
                   {answer(200, QJsonObject{{"id", 77}, {"transponderNumber", "SRV-9"}, {"provider", "Bestpass"},
                                            {"active", false}, {"driverId", 2}, {"truckId", 4}})});
    TransponderModel model;
    QVERIFY(loadAndSettle(model, QString()));
    model.setTransponderNumber("abc");
    // Attached after the number was typed, so the signals it records come from the save and its
    // reply.
    QSignalSpy changed(&model, &EditModel::dataChanged);
    bool success = false;
    QVERIFY(saveAndWait(model, &success));
    QVERIFY(success);
    QCOMPARE(model.itemId(), QString("77"));
    QCOMPARE(model.transponderNumber(), QString("SRV-9"));
    QCOMPARE(model.provider(), TollProvidersModel::Bestpass);
    QVERIFY(!model.active());
    QCOMPARE(model.driverId(), QString("2"));
    QCOMPARE(model.truckId(), QString("4"));
    QVERIFY(!changed.isEmpty());
    // A failed create stays new and keeps what was typed.
    server->script("POST", "transponders", {answer(422, QJsonObject{{"message", "Number taken"}})});
    // A fresh model is needed because the first one now has an id and would save by PUT, missing
    // the answer scripted for POST.
    TransponderModel other;
    QVERIFY(loadAndSettle(other, QString()));
    other.setTransponderNumber("TAKEN");
    QVERIFY(saveAndWait(other, &success));
    QVERIFY(!success);
    QCOMPARE(other.errorText(), QString("Number taken"));
    QVERIFY(other.isNew());
    QCOMPARE(other.transponderNumber(), QString("TAKEN"));
}

void TestTruckRecords::transponderLoadErrors()
{
    // Two kinds of failure on the same model: an empty record under status 200 gives the fixed
    // text, while a 404 gives the message from its body. The second load must replace the first
    // error.
    server->script("GET", "transponders/5", {answer(200, QJsonObject{})});
    TransponderModel model;
    QVERIFY(loadAndSettle(model, "5"));
    QCOMPARE(model.errorText(), QString("Not found!"));
    QCOMPARE(model.transponderNumber(), QString());
    server->script("GET", "transponders/6", {answer(404, QJsonObject{{"message", "No such transponder"}})});
    QVERIFY(loadAndSettle(model, "6"));
    QCOMPARE(model.errorText(), QString("No such transponder"));
    // Neither failed load may touch the fields, so the tag still has its starting state of active.
    QVERIFY(model.active());
}

// The demo's E-ZPass tag keeps its provider through a save that changes its number.
void TestTruckRecords::transponderDemoRows()
{
    const QJsonObject granted = server->signIn(QLatin1String(StandInServer::kAdministrator), server->demoPassword(),
                                               QLatin1String(StandInServer::kFreightTenant));
    const QJsonArray rows =
        server->call("GET", "transponders", {}, StandInServer::sessionHeaders(granted)).json().array();
    // Zero means not found. The ids in the demo data are not fixed here, so the tag is looked up
    // by its provider.
    qint64 ezPass = 0;
    QStringList providers;
    for (const QJsonValue &row : rows) {
        providers.append(row["provider"].toString());
        if (row["provider"].toString() == u"EZPass")
            ezPass = row["id"].toInteger();
    }
    // On failure the message lists the providers that were there, which shows whether the demo
    // data or the search is at fault.
    QVERIFY2(ezPass > 0, qPrintable(providers.join(',')));
    // The demo also holds a provider the client has no enumerator for, so such values do occur
    // outside the scripted cases.
    QVERIFY(providers.contains("SunPass"));
    TransponderModel model;
    QVERIFY(loadAndSettle(model, QString::number(ezPass)));
    QCOMPARE(model.provider(), TollProvidersModel::EZPass);
    const QString number = model.transponderNumber();
    model.setTransponderNumber(number + "1");
    bool success = false;
    QVERIFY(saveAndWait(model, &success));
    QVERIFY2(success, qPrintable(model.errorText()));
    // Unlike the scripted round trips, this goes through the server's own storage: E-ZPass cannot
    // be picked in the list, so losing it in a save could not be undone by the user.
    const QJsonObject after = stored("transponders/" + QString::number(ezPass));
    QCOMPARE(after.value("provider"), QJsonValue("EZPass"));
    QCOMPARE(after.value("transponderNumber"), QJsonValue(number + "1"));
    // Put back for the other cases.
    model.setTransponderNumber(number);
    QVERIFY(saveAndWait(model, &success));
}

// Each group editor: its page, POST then PUT with its own body, and the load.
void TestTruckRecords::groupEditors_data()
{
    QTest::addColumn<QString>("collection");
    QTest::addColumn<QString>("page");
    QTest::addColumn<QJsonObject>("fields");
    QTest::newRow("driver groups") << "driver-groups" << "DriverGroupsPage"
                                   << QJsonObject{{"name", "Night team"}, {"color", "#ff8800"}};
    // The null preset is part of the expected body though no one sets it: a truck group always
    // sends the key, with null for no preset.
    QTest::newRow("truck groups") << "truck-groups" << "TruckGroupsPage"
                                  << QJsonObject{{"name", "Reefers"}, {"color", "#00aa00"}, {"highlightSetId", QJsonValue::Null}};
    QTest::newRow("customer groups") << "customer-groups" << "CustomerGroupPage" << QJsonObject{{"name", "Retail"}};
}

void TestTruckRecords::groupEditors()
{
    QFETCH(QString, collection);
    QFETCH(QString, page);
    QFETCH(QJsonObject, fields);
    std::unique_ptr<EditModel> model;
    if (collection == u"driver-groups")
        model = std::make_unique<DriverGroupsEditModel>();
    else if (collection == u"truck-groups")
        model = std::make_unique<TruckGroupsEditModel>();
    else
        model = std::make_unique<CustomersGroupModel>();
    // The page name is part of the table because it does not follow from the collection: the
    // customer page is singular while the other two are plural.
    QCOMPARE(model->viewSource(), QString("qrc:///qml/pages/edit/%1.qml").arg(page));
    QVERIFY(loadAndSettle(*model, QString()));
    // The keys of the expected body double as property names, which holds for all three editors.
    // setProperty() returns true only for a declared property, so a renamed one fails here and not
    // later in the body.
    for (auto it = fields.constBegin(); it != fields.constEnd(); ++it) {
        if (!it.value().isNull())
            QVERIFY(model->setProperty(qPrintable(it.key()), it.value().toVariant()));
    }
    // An equal value announces nothing.
    QSignalSpy changed(model.get(), &EditModel::dataChanged);
    // Setting the name it already has must stay silent, or a form bound to the model would count
    // as edited without a change.
    model->setProperty("name", fields.value("name").toString());
    QCOMPARE(changed.size(), 0);
    bool success = false;
    QVERIFY(saveAndWait(*model, &success));
    QVERIFY2(success, qPrintable(model->errorText()));
    QCOMPARE(lastBody(collection, "POST"), fields);
    const QString id = model->itemId();
    QVERIFY(!id.isEmpty());
    // The same model is saved again, now with the id from the create reply, so the second save
    // must go to that record by PUT and send the same set of fields.
    model->setProperty("name", "Renamed");
    QVERIFY(saveAndWait(*model, &success));
    QVERIFY(success);
    fields.insert("name", "Renamed");
    QCOMPARE(lastBody(collection + u'/' + id, "PUT"), fields);

    // A second editor starts empty, so the values found in it can only have come from the server.
    std::unique_ptr<EditModel> again;
    if (collection == u"driver-groups")
        again = std::make_unique<DriverGroupsEditModel>();
    else if (collection == u"truck-groups")
        again = std::make_unique<TruckGroupsEditModel>();
    else
        again = std::make_unique<CustomersGroupModel>();
    QVERIFY(loadAndSettle(*again, id));
    QCOMPARE(again->errorText(), QString());
    QCOMPARE(again->property("name").toString(), QString("Renamed"));
    // Customer groups have no color, so this check applies to the two others only.
    if (fields.contains("color"))
        QCOMPARE(again->property("color").toString(), fields.value("color").toString());
}

void TestTruckRecords::groupLoadFailures_data()
{
    QTest::addColumn<QString>("collection");
    QTest::newRow("driver groups") << "driver-groups";
    QTest::newRow("truck groups") << "truck-groups";
    QTest::newRow("customer groups") << "customer-groups";
}

void TestTruckRecords::groupLoadFailures()
{
    QFETCH(QString, collection);
    std::unique_ptr<EditModel> model;
    if (collection == u"driver-groups")
        model = std::make_unique<DriverGroupsEditModel>();
    else if (collection == u"truck-groups")
        model = std::make_unique<TruckGroupsEditModel>();
    else
        model = std::make_unique<CustomersGroupModel>();
    // Set before loading so that the checks can tell whether a failed load overwrites the fields
    // already in the editor.
    model->setProperty("name", "Kept");
    server->script("GET", collection + "/3", {answer(200, QJsonObject{})});
    QVERIFY(loadAndSettle(*model, "3"));
    QCOMPARE(model->errorText(), QString("Not found!"));
    QCOMPARE(model->property("name").toString(), QString("Kept"));
    server->script("GET", collection + "/4", {answer(500, QJsonObject{{"message", "groups down"}})});
    QVERIFY(loadAndSettle(*model, "4"));
    QCOMPARE(model->errorText(), QString("groups down"));
    // Not loaded: the framework refuses to save it.
    server->clearJournal();
    // Group 4 was never read, so writing the editor's content to it would replace unknown data
    // with "Kept". The refusal sends nothing, hence the fixed wait before counting.
    model->save();
    QTest::qWait(100);
    QCOMPARE(calls(collection + "/4", "PUT"), 0);
}

void TestTruckRecords::groupSaveFailureEmitsNoError()
{
    server->script("POST", "driver-groups", {answer(422, QJsonObject{{"message", "Name in use"}})});
    DriverGroupsEditModel model;
    QVERIFY(loadAndSettle(model, QString()));
    model.setName("Dup");
    // A failed save reaches the caller through the save's result and errorText(). The error signal
    // stays silent here, in contrast to the failed preset list, which does emit it.
    QSignalSpy errors(&model, &EditModel::error);
    bool success = true;
    QVERIFY(saveAndWait(model, &success));
    QVERIFY(!success);
    QCOMPARE(model.errorText(), QString("Name in use"));
    QCOMPARE(errors.size(), 0);
    // Still new and still holding the typed name, so the user can change it and create the group
    // again.
    QVERIFY(model.isNew());
    QCOMPARE(model.name(), QString("Dup"));
}

// "highlightSetId" read: null, "0" or missing give no preset, and no preset goes as null.
void TestTruckRecords::highlightSetIdRules_data()
{
    QTest::addColumn<QJsonValue>("stored");
    QTest::addColumn<QString>("loaded");
    QTest::addColumn<QJsonValue>("sent");
    QTest::newRow("number") << QJsonValue(2) << "2" << QJsonValue(2);
    // A number given as text is accepted and normalised: "2" loads as "2" and goes back as the
    // number 2.
    QTest::newRow("text") << QJsonValue("2") << "2" << QJsonValue(2);
    QTest::newRow("null") << QJsonValue(QJsonValue::Null) << "" << QJsonValue(QJsonValue::Null);
    QTest::newRow("zero text") << QJsonValue("0") << "" << QJsonValue(QJsonValue::Null);
    QTest::newRow("zero") << QJsonValue(0) << "" << QJsonValue(QJsonValue::Null);
    // Undefined is a marker for this table only and means that the key is left out of the scripted
    // row.
    QTest::newRow("missing") << QJsonValue(QJsonValue::Undefined) << "" << QJsonValue(QJsonValue::Null);
    // Text that is no number passes through in both directions. The client does not turn it into
    // null, which would silently remove the preset, and leaves the decision to the server.
    QTest::newRow("not a number") << QJsonValue("abc") << "abc" << QJsonValue("abc");
}

void TestTruckRecords::highlightSetIdRules()
{
    QFETCH(QJsonValue, stored);
    QFETCH(QString, loaded);
    QFETCH(QJsonValue, sent);
    QJsonObject row{{"id", 12}, {"name", "Flatbeds"}, {"color", "#123456"}};
    // An undefined value is not inserted, so the reply truly lacks the key and differs from the
    // row with an explicit null.
    if (!stored.isUndefined())
        row.insert("highlightSetId", stored);
    server->script("GET", "truck-groups/12", {answer(200, row)});
    server->script("PUT", "truck-groups/12", {answer(200, QJsonObject{{"id", 12}})});
    TruckGroupsEditModel model;
    QVERIFY(loadAndSettle(model, "12"));
    QCOMPARE(model.highlightSetId(), loaded);
    QCOMPARE(model.color(), QString("#123456"));
    bool success = false;
    // Nothing is edited between load and save, so the body shows what a plain open and save does
    // to the stored preset.
    QVERIFY(saveAndWait(model, &success));
    QVERIFY(success);
    QCOMPARE(lastBody("truck-groups/12", "PUT").value("highlightSetId"), sent);
    // The "Default" row's empty value clears the preset.
    model.setHighlightSetId("");
    QCOMPARE(model.highlightSetId(), QString());
}

void TestTruckRecords::highlightPresets()
{
    TruckGroupsEditModel model;
    // No load is called: creating the editor is enough to request the presets. The "Default" row
    // is there from the start, so the wait is for more than one row.
    QTRY_VERIFY(model.highlightSetsModel()->rowCount() > 1);
    const QStringList rows = rowsOf(*model.highlightSetsModel());
    QCOMPARE(rows.first(), QString("Default="));
    QVERIFY2(rows.at(1).startsWith("Long Haul="), qPrintable(rows.join(',')));
    // One editor asks for the list once. A repeated request would show here as a count of 2.
    QCOMPARE(server->journal("highlight-sets", "GET").size(), 1);
}

void TestTruckRecords::highlightPresetsFailure()
{
    // Scripted before the editor exists, because its constructor already starts the request.
    server->script("GET", "highlight-sets", {answer(500, QJsonObject{{"message", "presets down"}})});
    TruckGroupsEditModel model;
    // Attaching the spy after construction is early enough, since the reply can only be handled
    // once the event loop runs, and that first happens in the wait below.
    QSignalSpy errors(&model, &EditModel::error);
    QVERIFY(errors.wait(10000));
    QCOMPARE(errors.first().at(0).toString(), QString("presets down"));
    QCOMPARE(errors.first().at(1).value<EditModel::MessageSize>(), EditModel::TextNormal);
    QCOMPARE(model.errorText(), QString("presets down"));
    // The "Default" row survives the failure, so the picker can still show a group without a
    // preset.
    QCOMPARE(rowsOf(*model.highlightSetsModel()), QStringList{"Default="});
}

// The demo has a truck group with a preset and one without.
void TestTruckRecords::demoTruckGroups()
{
    const QJsonObject granted = server->signIn(QLatin1String(StandInServer::kAdministrator), server->demoPassword(),
                                               QLatin1String(StandInServer::kFreightTenant));
    const QJsonArray rows =
        server->call("GET", "truck-groups", {}, StandInServer::sessionHeaders(granted)).json().array();
    QString withPreset, without;
    for (const QJsonValue &row : rows) {
        // Name and preset are checked together, so the case fails at the lookup if the demo data
        // changes, and not with a confusing result in the model.
        if (row["name"].toString() == u"Long Haul" && row["highlightSetId"].toInteger() > 0)
            withPreset = QString::number(row["id"].toInteger());
        if (row["name"].toString() == u"Local" && row["highlightSetId"].isNull())
            without = QString::number(row["id"].toInteger());
    }
    QVERIFY(!withPreset.isEmpty());
    QVERIFY(!without.isEmpty());
    TruckGroupsEditModel model;
    QVERIFY(loadAndSettle(model, withPreset));
    QVERIFY(!model.highlightSetId().isEmpty());
    // The presets arrive by their own request, independent of the group's load, so this has to
    // wait. An index above 0 means a real preset row, since row 0 is "Default".
    QTRY_VERIFY(model.highlightSetsModel()->indexOfValue(model.highlightSetId()) > 0);
    TruckGroupsEditModel plain;
    QVERIFY(loadAndSettle(plain, without));
    QCOMPARE(plain.highlightSetId(), QString());
}

// A preset id that is no number is refused by the server; the stored group is unchanged.
void TestTruckRecords::badHighlightSetIdKeepsTheGroup()
{
    const QJsonObject granted = server->signIn(QLatin1String(StandInServer::kAdministrator), server->demoPassword(),
                                               QLatin1String(StandInServer::kFreightTenant));
    const auto headers = StandInServer::sessionHeaders(granted);
    // The group is created directly on the server with no edit model involved, because this case
    // is about the server's own rule.
    const qint64 id = server->callJson("POST", "truck-groups", QJsonObject{{"name", "Tankers"}, {"highlightSetId", 1}},
                                       headers).object().value("id").toInteger();
    QVERIFY(id > 0);
    // The refused update also carries a valid new name. Finding "Tankers" afterwards shows that
    // the update was rejected as a whole and not applied in part.
    const StandInServer::Reply reply = server->callJson(
        "PUT", QStringLiteral("truck-groups/%1").arg(id), QJsonObject{{"name", "X"}, {"highlightSetId", "abc"}}, headers);
    // Only a 4xx status will do: it reports bad input, while a 5xx would mean that the server
    // broke on it.
    QVERIFY2(reply.status >= 400 && reply.status < 500, reply.body.constData());
    const QJsonObject after = stored(QStringLiteral("truck-groups/%1").arg(id));
    QCOMPARE(after.value("name"), QJsonValue("Tankers"));
    QCOMPARE(after.value("highlightSetId"), QJsonValue(1));
}

// The pickers keep the reply's order and everything in it, up to the first empty row.
void TestTruckRecords::groupLists_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QJsonObject>("reply");
    QTest::addColumn<QStringList>("items");
    // The ids are out of order and the name "A" occurs twice, so sorting the rows or merging them
    // by name would change the expected list. The last row has no name and must still appear.
    const QJsonArray rows{QJsonObject{{"id", 5}, {"name", "B"}}, QJsonObject{{"id", 2}, {"name", "A"}},
                          QJsonObject{{"id", 9}, {"name", "A"}}, QJsonObject{{"id", 4}}};
    // Both pickers have to behave alike, so each gets the same four rows, told apart by the path
    // in the row's name.
    for (const char *path : {"drivers/groups", "trucks/groups"}) {
        QTest::addRow("%s: duplicates and a missing name", path)
            << QString(path) << answer(200, rows) << QStringList{"B=5", "A=2", "A=9", "=4"};
        // A row without fields is kept as "=", and the row after it still follows, so three rows
        // in the reply give three in the list.
        QTest::addRow("%s: a row without fields", path)
            << QString(path)
            << answer(200, QJsonArray{QJsonObject{{"id", 1}, {"name", "X"}}, QJsonObject{},
                                      QJsonObject{{"id", 3}, {"name", "Y"}}})
            << QStringList{"X=1", "=", "Y=3"};
        QTest::addRow("%s: none", path) << QString(path) << answer(200, QJsonArray{}) << QStringList{};
        // A failed request leaves the list empty, the same as an empty reply.
        QTest::addRow("%s: failure", path) << QString(path) << answer(500, QJsonObject{{"message", "down"}})
                                           << QStringList{};
    }
}

void TestTruckRecords::groupLists()
{
    QFETCH(QString, path);
    QFETCH(QJsonObject, reply);
    QFETCH(QStringList, items);
    // The answer is set first, as the list sends its request on creation without being asked to
    // load.
    server->script("GET", path, {reply});
    std::unique_ptr<MultiComboBoxModel> list;
    if (path == u"drivers/groups")
        list = std::make_unique<DriverGroupsListModel>();
    else
        list = std::make_unique<TruckGroupsListModel>();
    QTRY_COMPARE(server->journal(path, "GET").size(), 1);
    // The journal shows only that the request arrived, not that the reply was handled. The empty
    // and failed replies leave no row to wait for, so a fixed pause covers all the variants.
    QTest::qWait(200);
    QCOMPARE(itemsOf(*list), items);
    if (items.isEmpty())
        QCOMPARE(list->displayText(), QString());
    // No group is selected to begin with. For an empty list the loop has nothing to check, and the
    // empty display text is tested instead.
    for (int row = 0; row < list->rowCount(); ++row)
        QVERIFY(!list->index(row, 0).data(MultiComboBoxModel::CheckedRole).toBool());
}

void TestTruckRecords::groupListDestroyedBeforeReply()
{
    // Deleted at once, before the event loop has run, so the reply is certain to find its receiver
    // gone.
    auto *list = new TruckGroupsListModel;
    delete list;
    // The reply arrives to nobody; nothing crashes and the request goes away.
    QTRY_COMPARE(server->journal("trucks/groups", "GET").size(), 1);
    QTest::qWait(200);
    // A second list that fills normally shows that the dropped request left the client able to
    // send and handle others. It is created only after the count above, which would otherwise be
    // 2.
    TruckGroupsListModel fresh;
    QTRY_VERIFY(fresh.rowCount() > 0);
}

// Runs the cases on a core application without a GUI. The moc file is included after it because
// the class with Q_OBJECT is defined in a source file and not in a header.
QTEST_GUILESS_MAIN(TestTruckRecords)
#include "tst_truckrecords.moc"
