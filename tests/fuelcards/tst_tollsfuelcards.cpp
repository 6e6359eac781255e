// The toll, fuel card and express-code provider editors against the stand-in:
// the owner charge of a toll from its driver, the driver's list values, the
// group list, save bodies with and without a provider's dates; fuel card
// providers by name; write-only provider secrets and the staff-only sandbox.
#include "../network/networkfixture.h"
#include "demorecordwalk.h"
#include "editmodelwaits.h"
#include "gui/models/expresscodes/expresscodeprovidermodel.h"
#include "gui/models/fuelcards/fuelcardmodel.h"
#include "gui/models/pickers/comboboxlistmodel.h"
#include "gui/models/pickers/multicomboboxmodel.h"
#include "gui/models/tolls/tollmodel.h"
#include "pickerrows.h"
#include "temporaryhome.h"

#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

// Returns the checked values as sorted text, so a comparison does not depend on the order of the
// rows or of the checking. The sort is by text, not by number: "11" would come before "3", so an
// expected list must be written in text order.
QStringList checkedOf(const MultiComboBoxModel &model)
{
    QStringList ids;
    for (const QVariant &value : model.checkedValues())
        ids.append(value.toString());
    ids.sort();
    return ids;
}

} // namespace

// One server serves the whole class and the client session is made anew for each test. What a test
// stores on that server stays there for the tests after it, since init only clears scripts and the
// journal. Members are destroyed in reverse order, so the session goes before the servers and the
// temporary home goes last.
class TestTollsFuelCards : public QObject
{
    Q_OBJECT

    std::unique_ptr<TemporaryHome> home;
    // Made once in initTestCase; every helper below reads from it without a null check, so none
    // may run before that.
    std::unique_ptr<StandInServer> server;
    // The stand-in as ./run starts it, for the walks through the demo; made on first use.
    std::unique_ptr<StandInServer> demo;
    // Signed in by init and dropped by cleanup. The editors' requests use this session, while the
    // helpers below call the server with headers of their own.
    std::unique_ptr<ClientSession> session;

    // Signs in afresh on each call, so a direct check on the server does not borrow the client's
    // session.
    QList<StandInServer::Header> admin() const
    {
        return StandInServer::sessionHeaders(server->signIn(QLatin1String(StandInServer::kAdministrator),
                                                            server->demoPassword(),
                                                            QLatin1String(StandInServer::kFreightTenant)));
    }
    // The body of the newest journalled request. With no such request it is an empty object, so a
    // comparison of one of its fields fails instead of last() being called on an empty array.
    QJsonObject lastBody(const QString &path, const QByteArray &method) const
    {
        const QJsonArray calls = server->journal(path, method);
        return calls.isEmpty() ? QJsonObject() : StandInServer::bodyOf(calls.last());
    }
    // Counts the journal's entries whose path ends with the wanted one, which keeps a longer path
    // out: with "tolls/41", an entry for "tolls/41/files" would not count.
    int calls(const QString &path, const QByteArray &method) const
    {
        int count = 0;
        for (const QJsonValue &entry : server->journal(path, method)) {
            if (entry.toObject().value("path").toString().endsWith(path))
                ++count;
        }
        return count;
    }
    // Reads a record straight from the server with the administrator's headers, so the result does
    // not come from an editor's own state.
    QJsonObject stored(const QString &path) const { return server->call("GET", path, {}, admin()).object(); }
    // The first listed record of a collection whose field has the value.
    QJsonObject firstWhere(const QString &collection, const QString &fields, const QString &field,
                           const QJsonValue &value) const
    {
        // The fields text must name both the field compared and whatever the caller reads from the
        // result. A field left out reads as undefined and matches nothing. The comparison also
        // minds the JSON type, so the number 3 does not equal the text "3". Only the first 500
        // records are asked for, and no match gives an empty object, which callers check first.
        const QJsonArray items =
            server->call("GET", collection + "/list?limit=500&fields=" + fields, {}, admin()).object().value("items").toArray();
        for (const QJsonValue &item : items) {
            if (item.toObject().value(field) == value)
                return item.toObject();
        }
        return {};
    }

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void tollOwnerCharge_data();
    void tollOwnerCharge();
    void tollDemoRecords();
    void tollDriverPick_data();
    void tollDriverPick();
    void tollGroupListOnceAndAfterFailure();
    void tollSaveBodies_data();
    void tollSaveBodies();
    void tollProviderDatesRefused();
    void tollNotFoundAndSetters();
    void driversListValues();

    void fuelCardDefaults();
    void fuelCardProviderRoundTrips_data();
    void fuelCardProviderRoundTrips();
    void fuelCardCreateByRfid();
    void fuelCardSaveNeedsRow();
    void fuelCardNotFound();

    void providerBodies_data();
    void providerBodies();
    void providerSecretIsWriteOnly();
    void providerReplyHoldingPassword();
    void providerSandboxStaffOnly();

    void demoRecordsSaveUnchanged_data();
    void demoRecordsSaveUnchanged();
};

// The temporary home comes first, before the server and the client's preparation. A server that
// did not start ends this function at the check, so the client is not prepared for one that is not
// running.
void TestTollsFuelCards::initTestCase()
{
    home = std::make_unique<TemporaryHome>();
    server = std::make_unique<StandInServer>();
    QVERIFY2(server->isRunning(), qPrintable(server->errorString()));
    prepareClientFor(*server);
}

// Runs before each data row as well as each plain test, so an answer scripted for "tolls/41" in
// one row cannot serve the next, and call counts start from zero. The journal is cleared before
// the sign-in, so the sign-in's own requests may be in it; the tests therefore ask for calls by
// path.
void TestTollsFuelCards::init()
{
    server->clearScripts();
    server->clearJournal();
    session = std::make_unique<ClientSession>(*server);
    QVERIFY(session->signIn(*server));
}

// Also runs after a failed test. A test may have reset the session itself already, and resetting
// an empty unique_ptr does nothing.
void TestTollsFuelCards::cleanup()
{
    session.reset();
}

// With an owner, the driver's toll deduction decides whether "Owner Charge" is
// offered (a missing or unknown key offers it); without one it never is. The
// stored choice is loaded whatever the rule says.
void TestTollsFuelCards::tollOwnerCharge_data()
{
    // The column holds a QJsonValue rather than a text so that a row can also say the key is
    // absent.
    QTest::addColumn<QJsonValue>("deduct");
    QTest::addColumn<bool>("owner");
    QTest::addColumn<bool>("enabled");
    // Undefined marks a row whose driver has no "deductTolls" key at all; the test then skips the
    // insert.
    const QJsonValue missing(QJsonValue::Undefined);
    QTest::newRow("None, owner") << QJsonValue("None") << true << false;
    QTest::newRow("Driver, owner") << QJsonValue("Driver") << true << true;
    QTest::newRow("Owner, owner") << QJsonValue("Owner") << true << true;
    QTest::newRow("missing, owner") << missing << true << true;
    // The lower-case spelling is not one of the known keys, so this row covers the unknown case.
    // With an owner, "None" is the one value here that withholds the choice.
    QTest::newRow("unknown key, owner") << QJsonValue("driver") << true << true;
    QTest::newRow("None, no owner") << QJsonValue("None") << false << false;
    QTest::newRow("Driver, no owner") << QJsonValue("Driver") << false << false;
    QTest::newRow("Owner, no owner") << QJsonValue("Owner") << false << false;
    QTest::newRow("missing, no owner") << missing << false << false;
}

void TestTollsFuelCards::tollOwnerCharge()
{
    QFETCH(QJsonValue, deduct);
    QFETCH(bool, owner);
    QFETCH(bool, enabled);
    // An owner id of 0 counts as no owner, so the rows without one send 0 rather than leaving the
    // key out.
    QJsonObject driver{{"id", 3}, {"payToOwnerId", owner ? 12 : 0}};
    if (!deduct.isUndefined())
        driver.insert("deductTolls", deduct);
    // The stored choice is the opposite of what the rule would give.
    server->script("GET", "tolls/41",
                   {answer(200, QJsonObject{{"id", 41}, {"driverId", 3}, {"payToOwner", !enabled},
                                            {"driver", driver}, {"amount", "12.5"}})});
    TollModel model;
    // Connected before the load, so it sees the change the load makes. A fresh model starts with
    // the choice disabled: a row that enables it gives one signal and a row that leaves it
    // disabled gives none.
    QSignalSpy enabledChanged(&model, &TollModel::payToOwnerEnabledChanged);
    QVERIFY(loadAndSettle(model, "41"));
    QCOMPARE(model.errorText(), QString());
    QCOMPARE(model.payToOwnerEnabled(), enabled);
    QCOMPARE(model.payToOwner(), !enabled);
    QCOMPARE(enabledChanged.size(), enabled ? 1 : 0);
    QCOMPARE(model.driverId(), QString("3"));
    // An amount sent as text reads as its number.
    QCOMPARE(model.amount(), 12.5);
    // The parameters are checked by position, so their order counts too. value() yields an empty
    // pair when the query is too short, which fails the comparison instead of reading past the
    // end.
    const auto items = StandInServer::queryOf(server->journal("tolls/41", "GET").last());
    QCOMPARE(items.value(0).first, QString("extraData"));
    QCOMPARE(items.value(0).second, QString("true"));
    QCOMPARE(items.value(1), (QPair<QString, QString>("relations", R"({"driverGroups":true})")));
    QCOMPARE(items.value(2), (QPair<QString, QString>("mergeRelations", "true")));
}

// The demo tolls as the stand-in serves them: the provider's toll keeps its
// dates; the hand-entered one's driver has an owner whose tolls go to the owner.
void TestTollsFuelCards::tollDemoRecords()
{
    // The tolls are found by transponder because their ids are the server's to give.
    const QJsonObject provider = firstWhere("tolls", "id,providerId,transponder", "transponder", "EZ-40017");
    const QJsonObject manual = firstWhere("tolls", "id,providerId,transponder", "transponder", "TX-88001");
    QVERIFY(!provider.isEmpty() && !manual.isEmpty());
    TollModel model;
    QVERIFY(loadAndSettle(model, QString::number(provider.value("id").toInteger())));
    QCOMPARE(model.errorText(), QString());
    QVERIFY(model.providerIdEnabled());
    QCOMPARE(model.transponder(), QString("EZ-40017"));
    QVERIFY(model.transactionDate().isValid());
    QVERIFY(!model.payToOwnerEnabled());

    // Created after the first load, so it counts only the switch from the provider's toll to the
    // hand-entered one. Loading both into one model shows that the second load clears what the
    // first had enabled.
    QSignalSpy providerChanged(&model, &TollModel::providerIdChanged);
    QVERIFY(loadAndSettle(model, QString::number(manual.value("id").toInteger())));
    QCOMPARE(model.errorText(), QString());
    QVERIFY(!model.providerIdEnabled());
    QCOMPARE(providerChanged.size(), 1);
    QVERIFY(model.payToOwnerEnabled());
    QVERIFY(model.payToOwner());
    QCOMPARE(model.agency(), QString("ISTHA"));
    QCOMPARE(model.amount(), 6.4);
}

// A picked driver: with a valid driver and owner charges on, Owner (2) checks and
// enables, Driver (1) enables, None (0) disables; otherwise both are off. The
// driver's groups are checked; payToOwnerChanged comes first.
void TestTollsFuelCards::tollDriverPick_data()
{
    // The pick takes the deduction as the number the drivers list gives, unlike the toll's nested
    // driver record, which carries it as a name.
    QTest::addColumn<uint>("deduct");
    QTest::addColumn<bool>("ownerCharge");
    QTest::addColumn<QString>("driverId");
    QTest::addColumn<bool>("pay");
    QTest::addColumn<bool>("enabled");
    // An empty id and "0" both mean that no driver is picked. Three drivers, three deductions and
    // two owner charge settings make 18 rows.
    for (const QString &driver : {QString("7"), QString(), QString("0")}) {
        const bool valid = driver == u"7";
        const QString name = valid ? "driver" : driver.isEmpty() ? "no driver" : "driver 0";
        for (uint deduct : {0u, 1u, 2u}) {
            for (bool ownerCharge : {true, false}) {
                // For driver 7 with deduction 1 and owner charges on, applies is true, so pay is
                // false (1 is not 2) and enabled is true (1 is not 0). With driver "0" applies is
                // false and both results are false whatever the deduction.
                const bool applies = valid && ownerCharge;
                QTest::addRow("%s, deduct %u, owner charge %d", qPrintable(name), deduct, int(ownerCharge))
                    << deduct << ownerCharge << driver << (applies && deduct == 2) << (applies && deduct != 0);
            }
        }
    }
}

void TestTollsFuelCards::tollDriverPick()
{
    QFETCH(uint, deduct);
    QFETCH(bool, ownerCharge);
    QFETCH(QString, driverId);
    QFETCH(bool, pay);
    QFETCH(bool, enabled);
    TollModel model;
    // North starts checked and is not among the driver's groups, so the test also shows that a
    // pick replaces the checked groups instead of adding to them.
    model.driverGroupsModel()->addItem("East", 3, false);
    model.driverGroupsModel()->addItem("West", 5, false);
    model.driverGroupsModel()->addItem("North", 11, true);
    model.setDriverId(driverId);
    // The handlers are connected after setDriverId, so the list holds only what the pick itself
    // emits.
    QStringList order;
    connect(&model, &TollModel::payToOwnerChanged, &model, [&] { order.append("payToOwner"); });
    connect(&model, &TollModel::payToOwnerEnabledChanged, &model, [&] { order.append("enabled"); });
    // The ids are given out of row order on purpose of the check: matching goes by id, and
    // checkedOf sorts before the comparison.
    model.updateDriverRelatedFields(deduct, ownerCharge, "5,3");
    QCOMPARE(model.payToOwner(), pay);
    QCOMPARE(model.payToOwnerEnabled(), enabled);
    // A signal is expected only for a flag that really changes from its initial false. Deduction 2
    // gives both, in this order; deduction 1 gives "enabled" alone; deduction 0 gives an empty
    // list.
    QStringList expected;
    if (pay)
        expected.append("payToOwner");
    if (enabled)
        expected.append("enabled");
    QCOMPARE(order, expected);
    QCOMPARE(checkedOf(*model.driverGroupsModel()), (QStringList{"3", "5"}));
    // Picked again with nothing: both off, every group unchecked.
    order.clear();
    model.updateDriverRelatedFields(0, false, "");
    QVERIFY(!model.payToOwner() && !model.payToOwnerEnabled());
    QCOMPARE(checkedOf(*model.driverGroupsModel()), QStringList());
    // Switching off signals once for each flag that was on. After deduction 1 that is 0 + 1 = 1
    // signal, after deduction 2 it is 2, and a row that enabled nothing stays silent.
    QCOMPARE(order.size(), int(pay) + int(enabled));
}

// The company's driver groups are fetched once per model; a failed list is
// reported, does not stop the record, and is asked for again by the next load.
void TestTollsFuelCards::tollGroupListOnceAndAfterFailure()
{
    // This answer serves one request only, so the second load reaches the server's real group
    // list. The toll's answer below is scripted with true, and it serves all three loads.
    server->script("GET", "drivers/groups", {answer(500, QJsonObject{{"message", "Groups are down."}})});
    server->script("GET", "tolls/41", {answer(200, QJsonObject{{"id", 41}, {"transponder", "a-1"}})}, true);
    TollModel model;
    // The cast picks the overload of error that carries a text and a size, as the signal's name
    // alone would be ambiguous.
    QSignalSpy errors(&model, qOverload<QString, EditModel::MessageSize>(&EditModel::error));
    QVERIFY(loadAndSettle(model, "41"));
    QCOMPARE(calls("drivers/groups", "GET"), 1);
    QCOMPARE(calls("tolls/41", "GET"), 1);
    QCOMPARE(errors.size(), 1);
    QVERIFY(errors.first().first().toString().contains("Groups are down."));
    QCOMPARE(model.transponder(), QString("a-1"));
    QCOMPARE(model.driverGroupsModel()->rowCount(), 0);

    QVERIFY(loadAndSettle(model, "41"));
    // The count goes from 1 to 2 because a failed fetch does not count as having the list.
    QCOMPARE(calls("drivers/groups", "GET"), 2);
    QCOMPARE(model.errorText(), QString());
    const int groups = model.driverGroupsModel()->rowCount();
    QVERIFY(groups > 0);
    QVERIFY(loadAndSettle(model, "41"));
    QCOMPARE(calls("drivers/groups", "GET"), 2);
    // The same number of rows after a third load shows that the groups were neither fetched nor
    // added a second time.
    QCOMPARE(model.driverGroupsModel()->rowCount(), groups);
}

// A hand-entered toll sends both dates (null when unset); a provider's toll
// sends neither. A new toll posts and takes the reply's id; an existing one puts.
void TestTollsFuelCards::tollSaveBodies_data()
{
    QTest::addColumn<bool>("fromProvider");
    QTest::addColumn<bool>("datesSet");
    QTest::newRow("hand-entered, dates unset") << false << false;
    QTest::newRow("hand-entered, dates set") << false << true;
    QTest::newRow("from a provider") << true << true;
}

void TestTollsFuelCards::tollSaveBodies()
{
    QFETCH(bool, fromProvider);
    QFETCH(bool, datesSet);
    // A fixed time in UTC, so the test does not depend on the clock or the time zone of the
    // machine.
    const QDateTime when(QDate(2026, 5, 14), QTime(9, 30), Qt::UTC);
    TollModel model;
    // The provider's toll is scripted, not stored, so its PUT needs a scripted answer as well. The
    // dates set further down are still expected to stay out of its body.
    if (fromProvider) {
        server->script("GET", "tolls/41",
                       {answer(200, QJsonObject{{"id", 41}, {"providerId", 7}, {"transactionDate", "2026-05-01T10:00:00Z"},
                                                {"postDate", "2026-05-02T10:00:00Z"}})});
        server->script("PUT", "tolls/41", {answer(200, QJsonObject{{"id", 41}})});
        QVERIFY(loadAndSettle(model, "41"));
        QVERIFY(model.providerIdEnabled());
    } else {
        // An empty id opens a new record; the group list is fetched for it too, which the next
        // check relies on.
        QVERIFY(loadAndSettle(model, QString()));
    }
    QVERIFY(model.driverGroupsModel()->rowCount() > 0);
    model.setTransponder("ab-12.C");
    model.setAmount(4.25);
    // A truck id of "0" means no truck and must go out as null, just like the driver id that is
    // left unset.
    model.setTruckId("0");
    if (datesSet) {
        model.setTransactionDate(when);
        model.setPostDate(when.addSecs(3600));
    }
    // The group's id is read from the first row, since the ids come from the server. It is text in
    // the picker and a number in the body, hence the toInt below.
    const QString group = model.driverGroupsModel()->index(0, 0).data(MultiComboBoxModel::ValueRole).toString();
    model.driverGroupsModel()->setCheckedStringValues({group});
    bool success = false;
    QVERIFY(saveAndWait(model, &success));
    QVERIFY2(success, qPrintable(model.errorText()));
    const QJsonObject body = fromProvider ? lastBody("tolls/41", "PUT") : lastBody("tolls", "POST");
    QCOMPARE(body.value("transponder"), QJsonValue("ab-12.C"));
    // 4.25 has an exact binary form, so the number can be compared without a tolerance.
    QCOMPARE(body.value("amount"), QJsonValue(4.25));
    QCOMPARE(body.value("truckId"), QJsonValue(QJsonValue::Null));
    QCOMPARE(body.value("driverId"), QJsonValue(QJsonValue::Null));
    QCOMPARE(body.value("payToOwner"), QJsonValue(false));
    QCOMPARE(body.value("driverGroups"), QJsonValue(QJsonArray{QJsonObject{{"id", group.toInt()}}}));
    // For a provider's toll the keys must be absent altogether; a null would be a different
    // request, namely the one a hand-entered toll sends for an unset date.
    QCOMPARE(body.contains("postDate"), !fromProvider);
    QCOMPARE(body.contains("transactionDate"), !fromProvider);
    // The rest reads the toll back and saves it again, which needs one really created by a POST;
    // the scripted toll 41 is not.
    if (fromProvider)
        return;
    QCOMPARE(body.value("transactionDate").isNull(), !datesSet);
    QCOMPARE(body.value("postDate").isNull(), !datesSet);
    QVERIFY(!model.isNew());
    // The stand-in keeps the groups it was sent.
    const QString relations = QString::fromLatin1(QUrl::toPercentEncoding(R"({"driverGroups":true})"));
    const QJsonObject saved =
        server->call("GET", "tolls/" + model.itemId() + "?mergeRelations=true&relations=" + relations, {}, admin()).object();
    QVERIFY2(saved.value("driverGroups").toArray().size() == 1, QJsonDocument(saved).toJson().constData());
    // Saved again, it goes by PUT to its own id.
    QVERIFY(saveAndWait(model, &success));
    QVERIFY(success);
    // Exactly one PUT: the first save was a POST, and itemId() holds the id taken from its reply.
    QCOMPARE(calls("tolls/" + model.itemId(), "PUT"), 1);
}

// The stand-in refuses another date on a provider's toll and takes the rest.
void TestTollsFuelCards::tollProviderDatesRefused()
{
    // Works on the stored demo toll by direct calls, with no editor involved, so the refusal shown
    // is the server's own.
    const QJsonObject toll = firstWhere("tolls", "id,transponder,transactionDate", "transponder", "EZ-40017");
    QVERIFY(!toll.isEmpty());
    const QString path = "tolls/" + QString::number(toll.value("id").toInteger());
    QCOMPARE(server->callJson("PUT", path, {{"transactionDate", "2020-01-01T00:00:00Z"}}, admin()).status, 400);
    // Sending the stored date back unchanged is accepted together with a new plaza, so it is a
    // different date that is refused, not the presence of the key.
    QCOMPARE(server->callJson("PUT", path, {{"plaza", "Plaza 14"}, {"transactionDate", toll.value("transactionDate")}},
                              admin()).status,
             200);
    QCOMPARE(stored(path).value("plaza"), QJsonValue("Plaza 14"));
}

void TestTollsFuelCards::tollNotFoundAndSetters()
{
    server->script("GET", "tolls/41", {answer(200, QJsonObject{})});
    TollModel model;
    QVERIFY(loadAndSettle(model, "41"));
    QCOMPARE(model.errorText(), QString("Not found!"));
    // Starts as true so that the false checked below must have come from the save. saveAndWait
    // itself returns true here although the save failed, so the outcome has to be read from the
    // flag.
    bool success = true;
    QVERIFY(saveAndWait(model, &success));
    QVERIFY(!success);
    QCOMPARE(calls("tolls/41", "PUT"), 0);

    // These checks run on the model whose load failed, so the signals come from the setters alone.
    // "0" is turned into an empty id, so the "" after it changes nothing, while "9" signals again.
    // A driver change does not raise dataChanged.
    QSignalSpy driver(&model, &TollModel::driverIdChanged);
    QSignalSpy data(&model, &EditModel::dataChanged);
    model.setDriverId("0");
    QCOMPARE(model.driverId(), QString());
    QCOMPARE(driver.size(), 1);
    model.setDriverId("");
    QCOMPARE(driver.size(), 1);
    model.setDriverId("9");
    QCOMPARE(driver.size(), 2);
    QCOMPARE(data.size(), 0);
    // NaN is not equal to itself, so setting it twice counts as two changes, while the same
    // transponder twice counts as one: 2 + 1 = 3.
    model.setAmount(qQNaN());
    model.setAmount(qQNaN());
    QCOMPARE(data.size(), 2);
    model.setTransponder("x");
    model.setTransponder("x");
    QCOMPARE(data.size(), 3);
}

// The drivers list gives the toll deduction as its number, whether the driver has
// an owner and the driver's group ids; a driver's record keeps the key name.
void TestTollsFuelCards::driversListValues()
{
    const QJsonArray items =
        server->call("GET", "drivers/list?limit=500&fields=id,deductTolls,ownerChargeEnabled,currentDriverGroupIds", {},
                     admin()).object().value("items").toArray();
    // The checks below take drivers by their place in the list, so fewer than three records must
    // stop the test here.
    QVERIFY(items.size() >= 3);
    const QJsonObject second = items.at(1).toObject();
    QCOMPARE(second.value("deductTolls"), QJsonValue(2));
    QCOMPARE(second.value("ownerChargeEnabled"), QJsonValue(true));
    const QJsonObject third = items.at(2).toObject();
    QCOMPARE(third.value("deductTolls"), QJsonValue(0));
    QCOMPARE(items.at(0).toObject().value("ownerChargeEnabled"), QJsonValue(false));
    const QString id = QString::number(second.value("id").toInteger());
    // The same driver reads as 2 in the list and as "Owner" in its record.
    QCOMPARE(stored("drivers/" + id).value("deductTolls"), QJsonValue("Owner"));
    // Groups set on the driver come back joined by ",".
    const QJsonArray groups = server->call("GET", "drivers/groups", {}, admin()).json().array();
    QVERIFY(groups.size() >= 2);
    const qint64 a = groups.at(0).toObject().value("id").toInteger();
    const qint64 b = groups.at(1).toObject().value("id").toInteger();
    // The groups are changed on the shared server and are not put back afterwards.
    QCOMPARE(server->callJson("PUT", "drivers/" + id,
                              {{"driverGroups", QJsonArray{QJsonObject{{"id", a}}, QJsonObject{{"id", b}}}}}, admin()).status,
             200);
    const QJsonArray after =
        server->call("GET", "drivers/list?limit=500&fields=id,currentDriverGroupIds", {}, admin()).object().value("items").toArray();
    // Both sides are split into ids and sorted as text, so the order in which the server joins
    // them does not matter.
    QStringList ids = after.at(1).toObject().value("currentDriverGroupIds").toString().split(',');
    ids.sort();
    QStringList expected{QString::number(a), QString::number(b)};
    expected.sort();
    QCOMPARE(ids, expected);
}

void TestTollsFuelCards::fuelCardDefaults()
{
    FuelCardModel model;
    // Each row reads as text=value, in the order offered, which is not the order of the values: 9
    // stands before 8. The value 5 is missing here but still has a text, so a stored card with it
    // can be named.
    QCOMPARE(rowsOf(*model.providerModel()),
             (QStringList{" =0", "Comdata=1", "Compass=2", "EFS=3", "TCS=6", "QuikQ=7", "Pilot Flying J=9", "LOVEs=8",
                          "Motive=10", "Relay=11"}));
    QCOMPARE(FuelCardModel::fuelCardProviderText(5), QString("Fleet One"));
    QCOMPARE(FuelCardModel::fuelCardProviderText(0), QString(" "));
    // 4 and 12 belong to no provider and give an empty text, unlike 0, whose text is a single
    // blank.
    QCOMPARE(FuelCardModel::fuelCardProviderText(4), QString());
    QCOMPARE(FuelCardModel::fuelCardProviderText(12), QString());
    QVERIFY(model.active());
    QCOMPARE(model.provider(), FuelCardModel::None);
    // The model is filled with values other than its defaults first; otherwise opening a new card
    // could leave them alone and the checks below would still pass.
    model.setCardNumber("X1");
    model.setActive(false);
    model.setProvider(FuelCardModel::Relay);
    QSignalSpy changed(&model, &EditModel::dataChanged);
    QVERIFY(loadAndSettle(model, QString()));
    QVERIFY(!changed.isEmpty());
    QCOMPARE(model.cardNumber(), QString());
    QVERIFY(model.active());
    QCOMPARE(model.provider(), FuelCardModel::None);
}

// A provider travels by name; one the page does not offer (Fleet One) or the
// client does not know is kept and sent back unchanged; ids of 0 or none read empty.
void TestTollsFuelCards::fuelCardProviderRoundTrips_data()
{
    QTest::addColumn<QJsonValue>("stored");
    // -1 is what the model reports for a name it does not know and for a missing one. The driver
    // ids vary along with the rows: only 4 is a usable id, while 0, null and a text that is no
    // number all read as empty.
    QTest::addColumn<int>("provider");
    QTest::addColumn<QJsonValue>("driverId");
    QTest::newRow("Pilot Flying J") << QJsonValue("PilotFlyJ") << int(FuelCardModel::PilotFlyJ) << QJsonValue(4);
    QTest::newRow("Love's") << QJsonValue("LOVEs") << int(FuelCardModel::LOVEs) << QJsonValue(0);
    QTest::newRow("Fleet One") << QJsonValue("FleetOne") << int(FuelCardModel::FleetOne) << QJsonValue(QJsonValue::Null);
    QTest::newRow("unknown") << QJsonValue("Wex") << -1 << QJsonValue("abc");
    QTest::newRow("missing") << QJsonValue(QJsonValue::Undefined) << -1 << QJsonValue(4);
}

void TestTollsFuelCards::fuelCardProviderRoundTrips()
{
    // Inside this function the name hides the helper stored(), so the outcome is read from the
    // request body instead.
    QFETCH(QJsonValue, stored);
    QFETCH(int, provider);
    QFETCH(QJsonValue, driverId);
    QJsonObject row{{"id", 41}, {"cardNumber", "7083X"}, {"driverId", driverId}, {"truckId", 2}};
    if (!stored.isUndefined())
        row.insert("provider", stored);
    server->script("GET", "fuel-cards/41", {answer(200, row)});
    // Scripted with true because the test saves twice.
    server->script("PUT", "fuel-cards/41", {answer(200, QJsonObject{{"id", 41}})}, true);
    FuelCardModel model;
    QVERIFY(loadAndSettle(model, "41"));
    QCOMPARE(int(model.provider()), provider);
    QCOMPARE(model.driverId(), driverId == QJsonValue(4) ? QString("4") : QString());
    QCOMPARE(model.truckId(), QString("2"));
    // "active" missing reads as false.
    QVERIFY(!model.active());
    bool success = false;
    QVERIFY(saveAndWait(model, &success));
    QVERIFY(success);
    const QJsonObject body = lastBody("fuel-cards/41", "PUT");
    // A card without a provider goes out with the empty name.
    QCOMPARE(body.value("provider"), stored.isUndefined() ? QJsonValue("") : stored);
    QCOMPARE(body.value("driverId"), driverId == QJsonValue(4) ? QJsonValue(4) : QJsonValue(QJsonValue::Null));
    // Choosing a known provider replaces the name kept from the load, so an unknown one is not
    // sent back after a choice has been made.
    model.setProvider(FuelCardModel::EFS);
    QVERIFY(saveAndWait(model, &success));
    QCOMPARE(lastBody("fuel-cards/41", "PUT").value("provider"), QJsonValue("EFS"));
}

// A card added by its RFID tag alone: null ids, the stand-in's row in reply.
void TestTollsFuelCards::fuelCardCreateByRfid()
{
    FuelCardModel model;
    QVERIFY(loadAndSettle(model, QString()));
    model.setRfid("RF00991");
    model.setProvider(FuelCardModel::Motive);
    bool success = false;
    QVERIFY(saveAndWait(model, &success));
    QVERIFY2(success, qPrintable(model.errorText()));
    // The whole body is compared, so an extra or a missing key fails as well. The card number goes
    // out as an empty text, not as null, and active is true because that is a new card's default.
    QCOMPARE(lastBody("fuel-cards", "POST"),
             (QJsonObject{{"driverId", QJsonValue::Null}, {"truckId", QJsonValue::Null}, {"cardNumber", ""},
                          {"rfid", "RF00991"}, {"provider", "Motive"}, {"active", true}}));
    QVERIFY(!model.isNew());
    const QJsonObject card = stored("fuel-cards/" + model.itemId());
    QCOMPARE(card.value("rfid"), QJsonValue("RF00991"));
    QCOMPARE(card.value("provider"), QJsonValue("Motive"));
}

// A save answered 200 without the stored row has not stored anything.
void TestTollsFuelCards::fuelCardSaveNeedsRow()
{
    server->script("GET", "fuel-cards/41", {answer(200, QJsonObject{{"id", 41}, {"cardNumber", "A1"}})});
    // A 200 with no body at all. The save must report failure, yet the error text stays empty.
    server->script("PUT", "fuel-cards/41", {answer(200)});
    FuelCardModel model;
    QVERIFY(loadAndSettle(model, "41"));
    bool success = true;
    QVERIFY(saveAndWait(model, &success));
    QVERIFY(!success);
    QCOMPARE(model.errorText(), QString());
}

// An empty load reply is "Not found!" and the card counts as not loaded, so a
// save cannot blank the stored card.
void TestTollsFuelCards::fuelCardNotFound()
{
    server->script("GET", "fuel-cards/41", {answer(200, QJsonObject{})});
    FuelCardModel model;
    QVERIFY(loadAndSettle(model, "41"));
    QCOMPARE(model.errorText(), QString("Not found!"));
    bool success = true;
    QVERIFY(saveAndWait(model, &success));
    QVERIFY(!success);
    // The refusal happens in the client: no PUT reaches the server.
    QCOMPARE(calls("fuel-cards/41", "PUT"), 0);
}

// The body per type; the secret goes only when typed, never comes back, and the
// stand-in answers "hasPassword" instead.
void TestTollsFuelCards::providerBodies_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("login");
    QTest::addColumn<QString>("company");
    QTest::addColumn<QString>("typeKey");
    QTest::newRow("EFS") << int(ExpressCodeProviderModel::EFS) << "efs-user" << "" << "EFS";
    QTest::newRow("Relay") << int(ExpressCodeProviderModel::Relay) << "" << "1" << "Relay";
}

void TestTollsFuelCards::providerBodies()
{
    // The login and the company id are filled in turn, so each row also shows how the other one
    // goes out when empty: the login as an empty text, the company id as null.
    QFETCH(int, type);
    QFETCH(QString, login);
    QFETCH(QString, company);
    QFETCH(QString, typeKey);
    ExpressCodeProviderModel model;
    QVERIFY(loadAndSettle(model, QString()));
    QVERIFY(model.active() && !model.sandbox() && !model.notesRequired());
    model.setType(ExpressCodeProviderModel::Type(type));
    model.setName("Account " + typeKey);
    model.setLogin(login);
    model.setCompanyId(company);
    // Long enough to show that a secret of 200 characters is sent whole, since the body is
    // compared with all of it.
    const QString secret = QString(200, QLatin1Char('k'));
    model.setPassword(secret);
    bool success = false;
    QVERIFY(saveAndWait(model, &success));
    QVERIFY2(success, qPrintable(model.errorText()));
    const QJsonObject body = lastBody("express-code-providers", "POST");
    // The company id is typed as the text "1" and sent as the number 1.
    QCOMPARE(body,
             (QJsonObject{{"active", true}, {"sandbox", false}, {"notesRequired", false}, {"type", typeKey},
                          {"name", "Account " + typeKey}, {"login", login},
                          {"companyId", company.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(1)},
                          {"password", secret}}));
    QVERIFY(!model.isNew());
    // After a successful save the typed secret is gone from the model, and only the flag tells
    // that one is stored.
    QCOMPARE(model.password(), QString());
    QVERIFY(model.passwordStored());
    const QJsonObject record = stored("express-code-providers/" + model.itemId());
    QVERIFY(!record.contains("password"));
    QCOMPARE(record.value("hasPassword"), QJsonValue(true));
    // The list is asked for the password by name, and the raw reply is searched for the secret's
    // text, so it would be found under any key.
    const QByteArray list = server->call("GET", "express-code-providers/list?fields=id,name,password", {}, admin()).body;
    QVERIFY(!list.contains(secret.toLatin1()));
}

// The demo account's stored key shows as nothing; a typed one replaces it, and
// reopened, an untouched save keeps it.
void TestTollsFuelCards::providerSecretIsWriteOnly()
{
    const QJsonObject relay = firstWhere("express-code-providers", "id,type", "type", "Relay");
    QVERIFY(!relay.isEmpty());
    const QString id = QString::number(relay.value("id").toInteger());
    ExpressCodeProviderModel model;
    QVERIFY(loadAndSettle(model, id));
    QCOMPARE(model.type(), ExpressCodeProviderModel::Relay);
    QCOMPARE(model.password(), QString());
    QVERIFY(model.passwordStored());
    model.setPassword("relay-key-1");
    bool success = false;
    QVERIFY(saveAndWait(model, &success));
    QVERIFY(success);
    QCOMPARE(lastBody("express-code-providers/" + id, "PUT").value("password"), QJsonValue("relay-key-1"));

    // A second model, so that what it knows about the stored secret comes from the server and not
    // from the first one's memory.
    ExpressCodeProviderModel reopened;
    QVERIFY(loadAndSettle(reopened, id));
    QCOMPARE(reopened.password(), QString());
    QVERIFY(reopened.passwordStored());
    reopened.setName("Relay lumpers (renamed)");
    QVERIFY(saveAndWait(reopened, &success));
    QVERIFY(success);
    // The key must be absent. The record read next shows that leaving it out keeps the stored
    // secret while the new name is taken.
    QVERIFY(!lastBody("express-code-providers/" + id, "PUT").contains("password"));
    const QJsonObject record = stored("express-code-providers/" + id);
    QCOMPARE(record.value("hasPassword"), QJsonValue(true));
    QCOMPARE(record.value("name"), QJsonValue("Relay lumpers (renamed)"));
}

// A reply that holds a "password" anyway shows nothing of it; an unknown type is
// kept and sent back; an empty row is "Not found!".
void TestTollsFuelCards::providerReplyHoldingPassword()
{
    server->script("GET", "express-code-providers/41",
                   {answer(200, QJsonObject{{"id", 41}, {"type", "Comchek"}, {"password", "leaked"}, {"companyId", 0},
                                            {"name", "Old"}})});
    server->script("PUT", "express-code-providers/41", {answer(200, QJsonObject{{"id", 41}})});
    ExpressCodeProviderModel model;
    QVERIFY(loadAndSettle(model, "41"));
    QCOMPARE(model.password(), QString());
    // -1 stands for a type the client does not know; the name behind it is kept, as the body below
    // shows. A company id of 0 reads as empty and a missing "active" as false.
    QCOMPARE(int(model.type()), -1);
    QCOMPARE(model.companyId(), QString());
    QVERIFY(!model.active());
    bool success = false;
    QVERIFY(saveAndWait(model, &success));
    QVERIFY(success);
    const QJsonObject body = lastBody("express-code-providers/41", "PUT");
    QCOMPARE(body.value("type"), QJsonValue("Comchek"));
    QVERIFY(!body.contains("password"));

    server->script("GET", "express-code-providers/42", {answer(200, QJsonObject{})});
    ExpressCodeProviderModel missing;
    QVERIFY(loadAndSettle(missing, "42"));
    QCOMPARE(missing.errorText(), QString("Not found!"));
}

// Only the service's staff switches the test environment; an administrator's
// save that leaves it as stored goes through.
void TestTollsFuelCards::providerSandboxStaffOnly()
{
    const QJsonObject efs = firstWhere("express-code-providers", "id,type", "type", "EFS");
    QVERIFY(!efs.isEmpty());
    const QString id = QString::number(efs.value("id").toInteger());
    ExpressCodeProviderModel model;
    QVERIFY(loadAndSettle(model, id));
    // The rest depends on the account starting with sandbox off, as the refused save is recognised
    // by the stored value still being false.
    QVERIFY(!model.sandbox());
    model.setSandbox(true);
    bool success = true;
    QVERIFY(saveAndWait(model, &success));
    QVERIFY(!success);
    QVERIFY(!model.errorText().isEmpty());
    QCOMPARE(stored("express-code-providers/" + id).value("sandbox"), QJsonValue(false));
    // Setting it back makes the value match the stored one, and the same model can then be saved
    // although its previous save was refused.
    model.setSandbox(false);
    model.setNotesRequired(false);
    QVERIFY(saveAndWait(model, &success));
    QVERIFY2(success, qPrintable(model.errorText()));

    // The staff user is created here, with a place in the same tenant, so that the sign-in below
    // can open it.
    server->saveUser({{"email", "operator@velquor.example"}, {"password", server->demoPassword()}, {"staff", true},
                      {"tenants", QJsonArray{QJsonObject{{"id", StandInServer::kFreightTenant}, {"userType", 4}}}}});
    const QList<StandInServer::Header> staff = StandInServer::sessionHeaders(server->signIn(
        "operator@velquor.example", server->demoPassword(), QLatin1String(StandInServer::kFreightTenant)));
    QCOMPARE(server->callJson("PUT", "express-code-providers/" + id, {{"sandbox", true}}, staff).status, 200);
    // The account keeps sandbox switched on from here, so a later test on the shared server cannot
    // count on the false checked above.
    QCOMPARE(stored("express-code-providers/" + id).value("sandbox"), QJsonValue(true));
    // Without a right of its own, a dispatcher changes nothing.
    const QList<StandInServer::Header> dispatcher = StandInServer::sessionHeaders(server->signIn(
        QLatin1String(StandInServer::kDispatcher), server->demoPassword(), QLatin1String(StandInServer::kFreightTenant)));
    // The name is an ordinary field, so this 403 is about the dispatcher's right to change the
    // account and not about the sandbox rule.
    QCOMPARE(server->callJson("PUT", "express-code-providers/" + id, {{"name", "Mine"}}, dispatcher).status, 403);
}

void TestTollsFuelCards::demoRecordsSaveUnchanged_data()
{
    // The editor and the collection are separate columns because their spellings differ, as in
    // "fuel_cards" and "fuel-cards". Field and value together pick out the record.
    QTest::addColumn<QString>("editor");
    QTest::addColumn<QString>("collection");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("value");
    // A property of the editor that must hold something: true, a text, a known choice.
    QTest::addColumn<QString>("holds");
    QTest::newRow("a driver's fuel card") << "fuel_cards" << "fuel-cards" << "cardNumber" << "70831101" << "provider";
    QTest::newRow("a truck's fleet card") << "fuel_cards" << "fuel-cards" << "cardNumber" << "55674101" << "provider";
    QTest::newRow("a card nobody holds") << "fuel_cards" << "fuel-cards" << "cardNumber" << "7083500100" << "provider";
    QTest::newRow("a truck's transponder") << "transponders" << "transponders" << "transponderNumber" << "IP-52001"
                                           << "provider";
    QTest::newRow("a transponder's toll") << "tolls" << "tolls" << "transponder" << "IP-52001" << "transponder";
    QTest::newRow("a toll of the settlement demo") << "tolls" << "tolls" << "plaza" << "Elkhart East" << "transponder";
    QTest::newRow("money-code account") << "express_code_providers" << "express-code-providers" << "name"
                                        << "EFS money codes" << "passwordStored";
    QTest::newRow("lumper-code test account") << "express_code_providers" << "express-code-providers" << "name"
                                              << "Relay test account" << "passwordStored";
}

// The demo's cards, transponders, tolls and express-code accounts as ./run seeds
// them hold what their editors ask for (a provider the client knows, a card number
// of letters and digits, a stored secret), and each one opened and saved unchanged
// is stored as it was.
void TestTollsFuelCards::demoRecordsSaveUnchanged()
{
    QFETCH(QString, editor);
    QFETCH(QString, collection);
    QFETCH(QString, field);
    QFETCH(QString, value);
    QFETCH(QString, holds);
    // demoStandIn fills the member on first use, so the rows after the first reuse the same
    // server, and the message can read demo directly.
    QVERIFY2(demoStandIn(demo).isRunning(), qPrintable(demo->errorString()));
    // The session made by init belongs to the other server, so it is dropped before the walk works
    // with the demo.
    session.reset();
    const QJsonObject record = DemoRecordWalk{*demo}.saveUnchanged(editor, collection, field, value, {holds});
    // Only the card rows have a number to check. The pattern is anchored at both ends: "70831101"
    // passes with 8 characters, while a space, a dash or a 26th character would fail.
    if (field == QLatin1String("cardNumber"))
        QVERIFY(QRegularExpression(QStringLiteral("^[\\dA-Za-z]{1,25}$")).match(record.value(field).toString()).hasMatch());
}

// The class is declared in this source file, so the code that moc generates for Q_OBJECT has to be
// included here, after the class is complete.
QTEST_MAIN(TestTollsFuelCards)
#include "tst_tollsfuelcards.moc"
