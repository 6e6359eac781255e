// The editors of the company's service, API key and toll-pass accounts against the
// stand-in: what they send and read back, the write-only secrets, the key shown
// once, the fixed fields of a toll account, and the Maps account reaching the
// company's map settings and the route service through event 1004.
#include "../network/networkfixture.h"
#include "editmodelwaits.h"
#include "core/network/httpmanager.h"
#include "core/security/protectedvalues.h"
#include "core/settings/configurationmanager.h"
#include "gui/models/pickers/comboboxlistmodel.h"
#include "gui/models/providers/apikeysmodel.h"
#include "gui/models/providers/serviceprovidermodel.h"
#include "gui/models/providers/tollprovidersmodel.h"
#include "gui/models/maps/webmapmodel.h"
#include "gui/tools/catalogues/editfactory.h"
#include "gui/tools/maps/webmapmodelfactory.h"
#include "server/maps/maproutes.h"
#include "temporaryhome.h"
#include "testwaits.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using Headers = QList<StandInServer::Header>;

namespace {

// A protected value of a reply, opened as the client opens it.
QString opened(const QJsonValue &value)
{
    // Base64 is undone before decryption, and the clear bytes are read as UTF-8. A missing or
    // non-string JSON value turns into an empty byte array here, so a caller that goes on to use
    // the key checks it for emptiness first.
    return QString::fromUtf8(decryptServerValue(QByteArray::fromBase64(value.toString().toUtf8())));
}

// Collects the value role of every row in row order, so one comparison with a list checks the
// entries, their order and that there are no extra rows. Values are converted to int, so lists
// with text values need a direct read instead.
QList<int> valuesOf(ComboBoxListModel *list)
{
    // While it lives, the tester checks the model's indexes, parents and row counts, and in its
    // default mode an inconsistency fails the running test. It goes out of scope with the
    // function, so it watches the list only during this read.
    QAbstractItemModelTester tester(list);
    QList<int> values;
    for (int row = 0; row < list->rowCount(); ++row)
        values.append(list->index(row).data(ComboBoxListModel::ValueRole).toInt());
    return values;
}

} // namespace

// The server and the administrator's headers are made once for the whole run, the client session
// anew for each test. Tests drive a model as an editor would, then look at the request journal for
// what was sent and ask the server directly for what it stored. Qt Test runs the slots in
// declaration order, and accounts stored by one test can be met by a later one, so moving a slot
// or dropping a closing DELETE can change what others find.
class TestServiceAccounts : public QObject
{
    Q_OBJECT
    std::unique_ptr<TemporaryHome> home;
    // Members are destroyed in reverse order of declaration: the session goes before the server it
    // talks to, and the server before the temporary home. Keep this order when adding members.
    std::unique_ptr<StandInServer> server;
    // Holds a session only between init() and cleanup(), so initTestCase() cannot use it.
    std::unique_ptr<ClientSession> session;
    // Sent with the direct calls that bypass the models. They let a test compare the server's own
    // answer with what a model claims.
    Headers admin;

    // The first stored account whose field holds the value.
    qint64 accountWhere(const QString &collection, const QString &field, const QString &value) const
    {
        // Asks for the first page with a limit of 0 and takes the first match in the server's
        // order. When two accounts share a type, the earlier one in the list wins, so leftovers
        // from other tests matter here.
        const QJsonArray items =
            server->call("GET", collection + QStringLiteral("/list?limit=0&page=1"), {}, admin).object().value("items").toArray();
        for (const QJsonValue &item : items) {
            if (item.toObject().value(field).toString() == value)
                return item.toObject().value("id").toInteger();
        }
        // Zero stands for "not found". Most callers check for an id above 0 first, because the
        // editors treat the id "0" as a new account and would load without any request.
        return 0;
    }
    // The body of the latest matching request since the journal was last cleared. With no such
    // request it is an empty object, so comparing it with an expected body fails cleanly instead
    // of reading the last entry of an empty array.
    QJsonObject lastBody(const QString &path, const QByteArray &method) const
    {
        const QJsonArray calls = server->journal(path, method);
        return calls.isEmpty() ? QJsonObject() : StandInServer::bodyOf(calls.last());
    }
    // Asks for a route between two fixed points, so the key is the only thing that differs between
    // calls. Callers look at the status alone: 403 means the key was refused, and any other status
    // counts as accepted, whatever the route itself turned out to be.
    StandInServer::Reply routeWithKey(const QString &key) const
    {
        const QJsonObject body{
            {"origin", QJsonObject{{"location", QJsonObject{{"latLng", QJsonObject{{"latitude", 41.88}, {"longitude", -87.63}}}}}}},
            {"destination", QJsonObject{{"location", QJsonObject{{"latLng", QJsonObject{{"latitude", 39.77}, {"longitude", -86.16}}}}}}}};
        // The administrator's headers are left out on purpose of the check: the key header is the
        // only credential in this request.
        return server->call("POST", QStringLiteral("/directions/v2:computeRoutes"), QJsonDocument(body).toJson(),
                            {{"Content-Type", "application/json"},
                             {"X-Goog-FieldMask", standin::MapRoutes::kFieldMask},
                             {"X-Goog-Api-Key", key.toUtf8()}});
    }

private slots:
    // Qt Test calls initTestCase() once at the start, and init() and cleanup() around every test
    // function, or around every row where a function has rows. A slot ending in "_data" fills the
    // table for the function of the same name, so the two must be renamed together.
    void initTestCase();
    void init();
    void cleanup();

    void serviceListsAndCaptions_data();
    void serviceListsAndCaptions();
    void serviceNewAccount();
    void serviceSavesAndReadsBack_data();
    void serviceSavesAndReadsBack();
    void serviceReadsByType_data();
    void serviceReadsByType();
    void serviceSecondLoadLeavesNothing();
    void mapsAccountReachesTheClients();
    void trackingSwitchesFollowTheAccounts();
    void mapSettingsHaveOneSource();
    void serviceRefusals_data();
    void serviceRefusals();

    void apiKeyShownOnce();
    void apiKeyKeepsItsService();
    void apiKeyRefusals();

    void tollEarliestStart_data();
    void tollEarliestStart();
    void tollBodiesPerProvider_data();
    void tollBodiesPerProvider();
    void tollExistingAccount();
    void tollRefusals_data();
    void tollRefusals();
};

// The order counts: the client is prepared for a server that is already running, and the
// administrator's headers come from that server too. If a check fails here, Qt Test runs none of
// the test functions.
void TestServiceAccounts::initTestCase()
{
    home = std::make_unique<TemporaryHome>();
    server = std::make_unique<StandInServer>();
    QVERIFY2(server->isRunning(), qPrintable(server->errorString()));
    prepareClientFor(*server);
    admin = administratorHeaders(*server);
    QVERIFY(!admin.isEmpty());
}

// The journal is cleared after the sign-in, so a test sees only its own requests.
// serviceNewAccount() relies on this when it expects no request at all, and
// serviceSavesAndReadsBack() when it expects exactly one POST.
void TestServiceAccounts::init()
{
    session = std::make_unique<ClientSession>(*server);
    QVERIFY(session->signIn(*server));
    server->clearJournal();
}

// Runs after a failed test as well, so the scripted answer for account 5 in serviceReadsByType()
// cannot reach a later test.
void TestServiceAccounts::cleanup()
{
    server->clearScripts();
    session.reset();
}

// Types 1 to 9 have a text of their own. The rows 0, 10 and -1 pin the fallback on both sides of
// that range: no text, no login caption and "Password" for the secret.
void TestServiceAccounts::serviceListsAndCaptions_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("login");
    QTest::addColumn<QString>("password");
    QTest::newRow("none") << 0 << "" << "" << "Password";
    QTest::newRow("express codes") << 1 << "Express Codes" << "Login" << "Password";
    QTest::newRow("maps") << 2 << "Maps" << "" << "Key";
    QTest::newRow("twilio") << 3 << "Twilio" << "SID" << "Token/Secret";
    QTest::newRow("carrier 411") << 4 << "Carrier 411" << "Login" << "Password";
    QTest::newRow("rts pro") << 5 << "RTS Pro" << "Username" << "Password";
    QTest::newRow("transflo") << 6 << "Transflo" << "" << "Token";
    QTest::newRow("fourkites") << 7 << "Fourkites" << "" << "API Key";
    QTest::newRow("driveroo") << 8 << "Driveroo" << "" << "Password";
    QTest::newRow("macropoint") << 9 << "Macropoint" << "Username" << "Password";
    QTest::newRow("past the end") << 10 << "" << "" << "Password";
    QTest::newRow("unknown") << -1 << "" << "" << "Password";
}

void TestServiceAccounts::serviceListsAndCaptions()
{
    QFETCH(int, type);
    QFETCH(QString, text);
    QFETCH(QString, login);
    QFETCH(QString, password);
    QCOMPARE(serviceProviderTypeText(type), text);
    ServiceProviderModel model;
    QSignalSpy changed(&model, &EditModel::dataChanged);
    model.setType(type);
    // A fresh model already has type 0, so setting 0 again must not signal a change. Every other
    // row signals exactly once, even 10 and -1, whose captions are the same as before.
    QCOMPARE(changed.size(), type == 0 ? 0 : 1);
    QCOMPARE(model.loginDisplayName(), login);
    QCOMPARE(model.passwordDisplayName(), password);
    // Read by name as well, because this goes through the meta-object: it yields an empty value if
    // the property is not declared, even while the getter above works.
    QCOMPARE(model.property("passwordDisplayName").toString(), password);

    // The list to choose from leaves out 1, 4, 5 and 6, although those types still have captions.
    // The same list is expected in every row, so it must not change with the type that is set.
    QCOMPARE(valuesOf(model.typesModel()), (QList<int>{0, 2, 3, 7, 8, 9}));
    QCOMPARE(valuesOf(model.mapsRoutingTypeModel()), (QList<int>{0, 1, 2}));
    // Provider values are text, which valuesOf() would turn into 0, so the second row is read
    // directly.
    QCOMPARE(model.mapsProviderModel()->index(1).data(ComboBoxListModel::ValueRole).toString(), QStringLiteral("trimble"));
}

// Built by the catalogue; sandbox is on until the first load, which asks for nothing.
void TestServiceAccounts::serviceNewAccount()
{
    QObject owner;
    // The cast gives null both when the catalogue has no model under this name and when it builds
    // one of another class, so the check below covers both.
    auto *model = qobject_cast<ServiceProviderModel *>(EditFactory::model(QStringLiteral("service_providers"), &owner));
    QVERIFY(model);
    QVERIFY(model->sandbox());
    QCOMPARE(model->mapsProvider(), QStringLiteral("google"));
    // Changed between building the model and loading it: the model shows "google" before and must
    // show "trimble" after the load. A provider fixed at construction would fail here.
    ConfigurationManager::instance().setServerValue(ConfigurationManager::MapProvider, QStringLiteral("trimble"), 0);
    // Typed before the load to show that loading a new account clears the fields instead of
    // keeping earlier input.
    model->setLogin("x");
    model->setPartnerMacropointId("MP");
    QVERIFY(loadAndSettle(*model, QStringLiteral("0")));
    QVERIFY(!model->sandbox());
    QVERIFY(model->active());
    QCOMPARE(model->type(), int(ServiceProviderModel::None));
    QVERIFY(model->login().isEmpty() && model->partnerMacropointId().isEmpty());
    QCOMPARE(model->mapsProvider(), QStringLiteral("trimble"));
    QCOMPARE(server->journal(QStringLiteral("service-providers")).size(), 0);
    // The settings object is shared by all tests of this process, so the provider is put back for
    // the ones that follow.
    ConfigurationManager::instance().setServerValue(ConfigurationManager::MapProvider, QStringLiteral("google"), 0);
}

// The "values" column uses the model's property names, the "body" column the JSON the server
// expects. The two differ: type 3 goes out as "Twilio" and "phone" as "accountPhone".
void TestServiceAccounts::serviceSavesAndReadsBack_data()
{
    QTest::addColumn<QVariantMap>("values");
    QTest::addColumn<QJsonObject>("body");
    QTest::newRow("twilio") << QVariantMap{{"type", 3}, {"login", "AC77aa"}, {"password", "tw-token"},
                                           {"phone", "+13125550143"}, {"accountSid", "SK-1"}}
                            << QJsonObject{{"active", true}, {"login", "AC77aa"}, {"type", "Twilio"},
                                           {"password", "tw-token"}, {"sandbox", false},
                                           {"accountPhone", "+13125550143"}, {"accountSid", "SK-1"}};
    // No login or password is given here. The empty login is still part of the body, while the
    // password is left out altogether.
    QTest::newRow("driveroo") << QVariantMap{{"type", 8}, {"inspectionsFeedUuid", "3f6c2a1e-8b4d-4c7a-9e21-5d0b7f9a4c18"},
                                             {"workOrderFeedUuid", "b81e4d02-6a3f-4f95-a7c4-2e9d51c08f3b"}}
                              << QJsonObject{{"active", true}, {"login", ""}, {"type", "Driveroo"}, {"sandbox", false},
                                             {"inspectionsFeedUuid", "3f6c2a1e-8b4d-4c7a-9e21-5d0b7f9a4c18"},
                                             {"workOrderFeedUuid", "b81e4d02-6a3f-4f95-a7c4-2e9d51c08f3b"}};
    QTest::newRow("macropoint") << QVariantMap{{"type", 9}, {"login", "mp-user"}, {"password", "mp-pass"},
                                               {"partnerMacropointId", "MPID-42"}, {"active", false}}
                                << QJsonObject{{"active", false}, {"login", "mp-user"}, {"type", "Macropoint"},
                                               {"password", "mp-pass"}, {"sandbox", false},
                                               {"partnerMacropointId", "MPID-42"}};
    // Type 1 travels as "MoneyCode" although its caption is "Express Codes". It also shows that a
    // type missing from the list of choices can still be saved and read back.
    QTest::newRow("sandboxed express codes") << QVariantMap{{"type", 1}, {"login", "efs"}, {"sandbox", true}}
                                             << QJsonObject{{"active", true}, {"login", "efs"}, {"type", "MoneyCode"},
                                                            {"sandbox", true}};
}

// The flat body of its type goes out once; reopened, the account reads the same
// values from the server's "additionalData", and never its secret.
void TestServiceAccounts::serviceSavesAndReadsBack()
{
    QFETCH(QVariantMap, values);
    QFETCH(QJsonObject, body);
    ServiceProviderModel model;
    QVERIFY(loadAndSettle(model, QStringLiteral("0")));
    // A QVariantMap is walked in key order, not in the order written in the row. For Twilio that
    // is accountSid, login, password, phone and then type, so choosing the type last must not wipe
    // fields already filled. setProperty() returns false for an undeclared property, which catches
    // a misspelt name in the table.
    for (auto it = values.constBegin(); it != values.constEnd(); ++it)
        QVERIFY(model.setProperty(it.key().toLatin1().constData(), it.value()));
    bool success = false;
    // Two results are told apart: the return value says that the save came to an end, the flag
    // whether it was accepted. A refused save therefore still returns true.
    QVERIFY(saveAndWait(model, &success));
    QVERIFY2(success, qPrintable(model.errorText()));
    QCOMPARE(server->journal(QStringLiteral("service-providers"), "POST").size(), 1);
    // The whole body is compared, so a field that belongs to another type fails the test just as a
    // missing one does.
    QCOMPARE(lastBody(QStringLiteral("service-providers"), "POST"), body);
    QVERIFY(!model.isNew());
    // After a save the typed secret is gone from the model, and only the stored flag tells that
    // the server has one. For the rows without a password the flag must stay false.
    QVERIFY(model.password().isEmpty());
    QCOMPARE(model.passwordStored(), values.contains("password"));

    ServiceProviderModel reopened;
    QVERIFY(loadAndSettle(reopened, model.itemId()));
    for (auto it = values.constBegin(); it != values.constEnd(); ++it) {
        if (it.key() != QLatin1String("password"))
            QCOMPARE(reopened.property(it.key().toLatin1().constData()), it.value());
    }
    QVERIFY(reopened.password().isEmpty());
    QCOMPARE(reopened.passwordStored(), values.contains("password"));

    // Untouched, the secret stays out of the next save and stays stored.
    reopened.setActive(!reopened.active());
    server->clearJournal();
    QVERIFY(saveAndWait(reopened, &success));
    QVERIFY2(success, qPrintable(reopened.errorText()));
    QVERIFY(!lastBody(QStringLiteral("service-providers/") + model.itemId(), "PUT").contains("password"));
    // Asked directly, past the model, so the flag and the raw text of the answer come from the
    // server itself.
    const StandInServer::Reply stored =
        server->call("GET", QStringLiteral("service-providers/") + model.itemId(), {}, admin);
    QCOMPARE(stored.object().value("hasPassword").toBool(), values.contains("password"));
    // The guard is needed: without a password the value becomes an empty byte array, which every
    // byte array contains, so the check would fail for those rows.
    if (values.contains("password"))
        QVERIFY(!stored.body.contains(values.value("password").toByteArray()));
    // Removed so that accountWhere() does not pick it up later. serviceSecondLoadLeavesNothing()
    // looks for accounts of the types Twilio and Driveroo.
    server->callJson("DELETE", QStringLiteral("service-providers/") + model.itemId(), {}, admin);
}

void TestServiceAccounts::serviceReadsByType_data()
{
    QTest::addColumn<QJsonObject>("reply");
    QTest::addColumn<QVariantMap>("expected");
    // Carries the members of several types at once. Each row can then show that the members
    // foreign to its type are ignored, such as the phone number in a Maps record.
    const QJsonObject all{{"mapsRoutingType", 1}, {"mapsAvoidTolls", 1}, {"mapsHighwayOnly", 1},
                          {"phoneNumber", "+13125550100"}, {"accountSid", "SID"}, {"partnerMacropointId", "MP"},
                          {"inspectionsFeedUuid", "i"}, {"workOrderFeedUuid", "w"}};
    // Flags arrive here as the numbers 0 and 1 and must be read as booleans. The reply names
    // "google" while "trimble" is expected, because the test sets the company's provider to
    // "trimble" before loading.
    QTest::newRow("maps numbers") << QJsonObject{{"type", "Maps"}, {"active", 0}, {"sandbox", 1}, {"provider", "google"},
                                                 {"additionalData", all}}
                                  << QVariantMap{{"type", 2}, {"active", false}, {"sandbox", true}, {"mapsRoutingType", 1},
                                                 {"mapsAvoidTolls", true}, {"mapsHighwayOnly", true},
                                                 {"mapsProvider", "trimble"}, {"phone", ""}, {"partnerMacropointId", ""}};
    QTest::newRow("twilio") << QJsonObject{{"type", "Twilio"}, {"active", 1}, {"additionalData", all}}
                            << QVariantMap{{"type", 3}, {"phone", "+13125550100"}, {"accountSid", "SID"},
                                           {"mapsRoutingType", 0}, {"mapsAvoidTolls", false}, {"inspectionsFeedUuid", ""}};
    // A type name the client does not know becomes -1 with the fallback captions. Fields common to
    // all types, such as the login, are still read, and everything in "additionalData" is left
    // alone.
    QTest::newRow("no type") << QJsonObject{{"type", "Samsara"}, {"login", "x"}, {"additionalData", all}}
                             << QVariantMap{{"type", -1}, {"login", "x"}, {"phone", ""}, {"mapsRoutingType", 0},
                                            {"loginDisplayName", ""}, {"passwordDisplayName", "Password"}};
}

// Only the members of the record's own type are read; the routing provider is the company's.
void TestServiceAccounts::serviceReadsByType()
{
    QFETCH(QJsonObject, reply);
    QFETCH(QVariantMap, expected);
    ConfigurationManager::instance().setServerValue(ConfigurationManager::MapProvider, QStringLiteral("trimble"), 0);
    // The id is added to match the path that is loaded. The scripted answer then stands in front
    // of the server's own data, so no account 5 has to be stored.
    reply.insert("id", 5);
    server->script("GET", QStringLiteral("service-providers/5"), {answer(200, reply)});
    ServiceProviderModel model;
    QVERIFY(loadAndSettle(model, QStringLiteral("5")));
    QVERIFY2(model.errorText().isEmpty(), qPrintable(model.errorText()));
    for (auto it = expected.constBegin(); it != expected.constEnd(); ++it)
        QCOMPARE(model.property(it.key().toLatin1().constData()), it.value());
    ConfigurationManager::instance().setServerValue(ConfigurationManager::MapProvider, QStringLiteral("google"), 0);
}

// Loads two accounts of different types into the same model. The feed ids are checked to be filled
// after the first load, as otherwise finding them empty after the second would prove nothing.
void TestServiceAccounts::serviceSecondLoadLeavesNothing()
{
    const qint64 driveroo = accountWhere(QStringLiteral("service-providers"), "type", "Driveroo");
    const qint64 twilio = accountWhere(QStringLiteral("service-providers"), "type", "Twilio");
    QVERIFY(driveroo > 0 && twilio > 0);
    ServiceProviderModel model;
    QVERIFY(loadAndSettle(model, QString::number(driveroo)));
    QVERIFY(!model.inspectionsFeedUuid().isEmpty() && !model.workOrderFeedUuid().isEmpty());
    QVERIFY(loadAndSettle(model, QString::number(twilio)));
    QCOMPARE(model.type(), int(ServiceProviderModel::Twilio));
    QVERIFY(model.inspectionsFeedUuid().isEmpty() && model.workOrderFeedUuid().isEmpty());
    QVERIFY(model.login().startsWith(QLatin1String("AC")));
    QVERIFY(model.sandbox());
}

// The demo Maps account saved with a new key, "Shortest" and "Avoid Tolls": the
// event updates the settings at once, "service-providers/maps" answers the same,
// and the route service takes the new key and no longer the old one.
void TestServiceAccounts::mapsAccountReachesTheClients()
{
    // This connection carries the server's events into the shared settings, and the test takes it
    // away again at its end. Qt::UniqueConnection keeps a second identical connection from being
    // made, which would handle each event twice.
    ConfigurationManager &config = ConfigurationManager::instance();
    connect(session->manager(), &HttpManager::newEvent, &config, &ConfigurationManager::handleEvents,
            Qt::UniqueConnection);
    const qint64 maps = accountWhere(QStringLiteral("service-providers"), "type", "Maps");
    QVERIFY(maps > 0);
    // Kept from before the save, because the end of the test needs it to show that the replaced
    // key is refused. The endpoint answers with an array, and its first entry holds the company's
    // map settings.
    const QString oldKey = opened(
        server->call("GET", "service-providers/maps", {}, admin).json().array().first().toObject().value("password"));
    QVERIFY(!oldKey.isEmpty());
    QVERIFY(routeWithKey(oldKey).status != 403);

    ServiceProviderModel model;
    QVERIFY(loadAndSettle(model, QString::number(maps)));
    QCOMPARE(model.type(), int(ServiceProviderModel::Maps));
    QVERIFY(model.passwordStored());
    model.setMapsRoutingType(ServiceProviderModel::Shortest);
    model.setMapsAvoidTolls(true);
    const QString newKey = QStringLiteral("maps-key-5b27c1");
    model.setPassword(newKey);
    // Set up before the save, so an event that arrives while the save is still being waited for is
    // recorded too.
    QSignalSpy events(session->manager(), &HttpManager::newEvent);
    bool success = false;
    QVERIFY(saveAndWait(model, &success));
    QVERIFY2(success, qPrintable(model.errorText()));
    // The model holds the routing type as a number, but the request carries its name: 1 goes out
    // as "Shortest". The settings below hold the number again.
    const QJsonObject body = lastBody(QStringLiteral("service-providers/%1").arg(maps), "PUT");
    QCOMPARE(body.value("routingType").toString(), QStringLiteral("Shortest"));
    QCOMPARE(body.value("avoidTolls"), QJsonValue(true));
    QCOMPARE(body.value("password").toString(), newKey);

    // The event arrives on its own time, so the first setting is polled for up to ten seconds. The
    // two reads after it do not wait, which requires tolls and key to be updated no later than the
    // routing type.
    QTRY_COMPARE_WITH_TIMEOUT(config.getValue(ConfigurationManager::MapRoutingType, 0).toInt(), 1, 10000);
    QCOMPARE(config.getValue(ConfigurationManager::MapAvoidTolls, 0).toBool(), true);
    QCOMPARE(config.getStringValue(ConfigurationManager::MapKey, 0), newKey);
    // The next map a page opens routes with them, without a restart.
    QObject owner;
    WebMapModelFactory factory;
    auto *map = qobject_cast<WebMapModel *>(factory.model(&owner));
    QVERIFY(map);
    QVERIFY(map->avoidTolls);
    QCOMPARE(map->mapKey, newKey);
    // The event carries the key only protected.
    bool found = false;
    // Other events may arrive in the same period and are skipped. The "found" flag keeps the loop
    // from passing when no 1004 came at all.
    for (const QList<QVariant> &event : events) {
        if (event.at(0).toInt() != 1004)
            continue;
        found = true;
        const QVariantMap data = event.at(1).toMap();
        QCOMPARE(data.value("type").toInt(), 2);
        const QVariantMap distinct = data.value("entity").toMap().value("distinct").toMap();
        QCOMPARE(distinct.value("routingType").toString(), QStringLiteral("Shortest"));
        // Presence is checked first, because a missing password would also differ from the new
        // key.
        QVERIFY(distinct.contains("password") && distinct.value("password").toString() != newKey);
    }
    QVERIFY(found);

    // The same settings are now read from the server, independent of the event. After that the
    // route service must accept the new key and refuse the old one, so a save replaces the key and
    // does not add a second.
    const QJsonObject settings = server->call("GET", "service-providers/maps", {}, admin).json().array().first().toObject();
    QCOMPARE(opened(settings.value("password")), newKey);
    QCOMPARE(settings.value("routingType").toString(), QStringLiteral("Shortest"));
    QCOMPARE(settings.value("avoidTolls"), QJsonValue(true));
    QVERIFY(routeWithKey(newKey).status != 403);
    QCOMPARE(routeWithKey(oldKey).status, 403);

    ServiceProviderModel reopened;
    QVERIFY(loadAndSettle(reopened, QString::number(maps)));
    QCOMPARE(reopened.mapsRoutingType(), int(ServiceProviderModel::Shortest));
    QVERIFY(reopened.mapsAvoidTolls());
    QVERIFY(reopened.password().isEmpty());
    disconnect(session->manager(), &HttpManager::newEvent, &config, &ConfigurationManager::handleEvents);
}

// The demo's inactive FourKites account switched on turns the tracking switch on.
void TestServiceAccounts::trackingSwitchesFollowTheAccounts()
{
    ConfigurationManager &config = ConfigurationManager::instance();
    connect(session->manager(), &HttpManager::newEvent, &config, &ConfigurationManager::handleEvents,
            Qt::UniqueConnection);
    // Forced off first, so the wait below can only succeed through the event and not through a
    // value left from earlier.
    config.setServerValue(ConfigurationManager::FourkitesEnabled, false, 0);
    const qint64 fourkites = accountWhere(QStringLiteral("service-providers"), "type", "Fourkites");
    QVERIFY(fourkites > 0);
    ServiceProviderModel model;
    QVERIFY(loadAndSettle(model, QString::number(fourkites)));
    QVERIFY(!model.active());
    model.setActive(true);
    model.setPassword(QStringLiteral("fk-api-key"));
    bool success = false;
    QVERIFY(saveAndWait(model, &success));
    QVERIFY2(success, qPrintable(model.errorText()));
    QTRY_VERIFY_WITH_TIMEOUT(config.getValue(ConfigurationManager::FourkitesEnabled, 0).toBool(), 10000);
    // The same model is saved a second time without a reload, and the switch must follow in the
    // other direction as well. This also leaves the account inactive, as the test found it.
    model.setActive(false);
    QVERIFY(saveAndWait(model, &success));
    QTRY_VERIFY_WITH_TIMEOUT(!config.getValue(ConfigurationManager::FourkitesEnabled, 0).toBool(), 10000);
    disconnect(session->manager(), &HttpManager::newEvent, &config, &ConfigurationManager::handleEvents);
}

// The test control's map settings show in the Maps account; the account deleted
// takes its key from the clients and the route service; a new one is the source again.
void TestServiceAccounts::mapSettingsHaveOneSource()
{
    ConfigurationManager &config = ConfigurationManager::instance();
    connect(session->manager(), &HttpManager::newEvent, &config, &ConfigurationManager::handleEvents,
            Qt::UniqueConnection);
    // Tolls are not mentioned here. In a full run mapsAccountReachesTheClients() has saved them as
    // avoided before, and the account must still read false below, so these settings replace the
    // earlier ones as a whole.
    server->setTenantSettings({{"tenant", StandInServer::kFreightTenant},
                               {"maps", QJsonObject{{"provider", "google"}, {"password", "control-key-1"},
                                                    {"avoidHighways", true}, {"routingType", "Fastest"}}}});
    const qint64 maps = accountWhere(QStringLiteral("service-providers"), "type", "Maps");
    ServiceProviderModel model;
    QVERIFY(loadAndSettle(model, QString::number(maps)));
    QVERIFY(model.mapsAvoidHighways());
    QVERIFY(!model.mapsAvoidTolls());
    QCOMPARE(model.mapsRoutingType(), int(ServiceProviderModel::Fastest));
    QVERIFY(routeWithKey(QStringLiteral("control-key-1")).status != 403);

    // Set by hand so that there is a key to lose. If the setting were empty already, the wait
    // after the deletion would end at once and show nothing.
    config.setServerValue(ConfigurationManager::MapKey, QStringLiteral("control-key-1"), 0);
    QCOMPARE(server->call("DELETE", QStringLiteral("service-providers/%1").arg(maps), {}, admin).status, 200);
    QTRY_VERIFY_WITH_TIMEOUT(config.getStringValue(ConfigurationManager::MapKey, 0).isEmpty(), 10000);
    // The endpoint must still answer with an entry after the deletion, only with no key in it:
    // first() may not be called on an empty array.
    QVERIFY(server->call("GET", "service-providers/maps", {}, admin).json().array().first().toObject()
                .value("password").toString().isEmpty());
    QCOMPARE(routeWithKey(QStringLiteral("control-key-1")).status, 403);

    // A client without map settings yet sends no routing provider: Google serves.
    config.setServerValue(ConfigurationManager::MapProvider, QString(), 0);
    ServiceProviderModel created;
    QVERIFY(loadAndSettle(created, QStringLiteral("0")));
    QVERIFY(created.mapsProvider().isEmpty());
    created.setType(ServiceProviderModel::Maps);
    created.setPassword(QStringLiteral("fresh-key-2"));
    created.setMapsAvoidTolls(true);
    bool success = false;
    QVERIFY(saveAndWait(created, &success));
    QVERIFY2(success, qPrintable(created.errorText()));
    // The provider was emptied in the settings before, so finding "google" there afterwards shows
    // that it came back from the server with the new account.
    QTRY_COMPARE_WITH_TIMEOUT(config.getStringValue(ConfigurationManager::MapKey, 0), QStringLiteral("fresh-key-2"), 10000);
    QVERIFY(config.getValue(ConfigurationManager::MapAvoidTolls, 0).toBool());
    QCOMPARE(config.getStringValue(ConfigurationManager::MapProvider, 0), QStringLiteral("google"));
    QVERIFY(routeWithKey(QStringLiteral("fresh-key-2")).status != 403);

    // Switched off, the company has no key; on again, the account's own key is back.
    created.setActive(false);
    QVERIFY(saveAndWait(created, &success));
    QTRY_VERIFY_WITH_TIMEOUT(config.getStringValue(ConfigurationManager::MapKey, 0).isEmpty(), 10000);
    QCOMPARE(routeWithKey(QStringLiteral("fresh-key-2")).status, 403);
    // The password is not typed again for either save. The key therefore has to come back from
    // what the server kept: "fresh-key-2", then nothing and status 403, then "fresh-key-2" again.
    created.setActive(true);
    QVERIFY(saveAndWait(created, &success));
    QVERIFY2(success, qPrintable(created.errorText()));
    QTRY_COMPARE_WITH_TIMEOUT(config.getStringValue(ConfigurationManager::MapKey, 0), QStringLiteral("fresh-key-2"), 10000);
    QVERIFY(routeWithKey(QStringLiteral("fresh-key-2")).status != 403);
    disconnect(session->manager(), &HttpManager::newEvent, &config, &ConfigurationManager::handleEvents);
}

void TestServiceAccounts::serviceRefusals_data()
{
    QTest::addColumn<QJsonObject>("body");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("message");
    QTest::newRow("unknown type") << QJsonObject{{"type", "Samsara"}} << 400 << "\"Samsara\" is no service type";
    // Both routing rows are sent as inactive accounts. An active one would run into the rule
    // tested in the last row, that there is one active Maps account, and the refusal could be
    // about that instead.
    QTest::newRow("stored routing number") << QJsonObject{{"type", "Maps"}, {"active", false}, {"mapsRoutingType", 7}}
                                           << 400 << "\"mapsRoutingType\" is kept by the server";
    QTest::newRow("unknown routing name") << QJsonObject{{"type", "Maps"}, {"active", false}, {"routingType", "Scenic"}}
                                          << 400 << "is no routing type";
    // The same id as in the Driveroo row of serviceSavesAndReadsBack_data(), where it is accepted
    // in lower case, so the letter case is the only thing refused here.
    QTest::newRow("uuid in capitals") << QJsonObject{{"type", "Driveroo"},
                                                     {"inspectionsFeedUuid", "3F6C2A1E-8B4D-4C7A-9E21-5D0B7F9A4C18"}}
                                      << 400 << "version-4 UUID in lower case";
    QTest::newRow("twilio phone") << QJsonObject{{"type", "Twilio"}, {"login", "AC1"}, {"accountPhone", "12ab"}}
                                  << 400 << "international number";
    // Needs an active Maps account on the server. In a full run that is the one
    // mapSettingsHaveOneSource() creates and leaves switched on.
    QTest::newRow("second active maps") << QJsonObject{{"type", "Maps"}, {"active", true}, {"password", "k2"}}
                                        << 409 << "active Maps account already";
}

// Refused with a message through the model, which stays new with the user's input.
void TestServiceAccounts::serviceRefusals()
{
    QFETCH(QJsonObject, body);
    QFETCH(int, status);
    QFETCH(QString, message);
    const StandInServer::Reply reply = server->callJson("POST", "service-providers", body, admin);
    QCOMPARE(reply.status, status);
    QVERIFY2(reply.object().value("message").toString().contains(message), reply.body.constData());
    // A refusal must not repeat the secret it was sent. The quotes limit the search to a complete
    // JSON string, so "k2" inside other text does not count.
    QVERIFY(!reply.body.contains("\"k2\""));
    // Only the Twilio row goes on through the model, with the same login and phone as in its table
    // row. The other rows end here.
    if (body.value("type") != QLatin1String("Twilio"))
        return;
    ServiceProviderModel model;
    QVERIFY(loadAndSettle(model, QStringLiteral("0")));
    model.setType(ServiceProviderModel::Twilio);
    model.setLogin("AC1");
    model.setPhone("12ab");
    // Starts as true, unlike in the tests that expect an accepted save, so a flag that was never
    // written fails the check for a refusal.
    bool success = true;
    QVERIFY(saveAndWait(model, &success));
    QVERIFY(!success);
    QVERIFY2(model.errorText().contains(message), qPrintable(model.errorText()));
    QVERIFY(model.isNew());
    QCOMPARE(model.phone(), QStringLiteral("12ab"));
}

// The create reply brings the key, which the model holds for that editor only; the
// key is never sent, and a reopened key shows none.
void TestServiceAccounts::apiKeyShownOnce()
{
    QObject owner;
    auto *model = qobject_cast<ApiKeysModel *>(EditFactory::model(QStringLiteral("api_keys"), &owner));
    QVERIFY(model);
    QVERIFY(loadAndSettle(*model, QStringLiteral("0")));
    QVERIFY(model->active());
    QCOMPARE(model->keyType(), int(ApiKeysModel::Read));
    QCOMPARE(model->serviceType(), int(ApiKeysModel::ApiV1));
    QCOMPARE(valuesOf(model->keyTypeModel()), (QList<int>{0, 1}));
    // Only one service is offered for new keys, although the model knows IFTTT too.
    // apiKeyKeepsItsService() covers a key that has it already.
    QCOMPARE(valuesOf(model->serviceTypeModel()), (QList<int>{1}));
    model->setName("Dispatch board");
    model->setKeyType(ApiKeysModel::Write);
    bool success = false;
    QVERIFY(saveAndWait(*model, &success));
    QVERIFY2(success, qPrintable(model->errorText()));
    // Compared as a whole: type and service go out by name, and the request holds no "apiKey"
    // member.
    QCOMPARE(lastBody(QStringLiteral("api-keys"), "POST"),
             (QJsonObject{{"name", "Dispatch board"}, {"type", "Write"}, {"service", "ApiV1"}, {"active", true}}));
    const QString key = model->apiKey();
    QVERIFY2(key.startsWith(QLatin1String("vq_")) && key.size() > 20, qPrintable(key));
    QVERIFY(!model->isNew());
    // The type must still be the chosen one after the reply is taken in, and not fall back to
    // Read, the default of a new key.
    QCOMPARE(model->keyType(), int(ApiKeysModel::Write));

    // A later save of the same editor sends no key either and keeps it shown.
    model->setActive(false);
    QVERIFY(saveAndWait(*model, &success));
    QVERIFY(!lastBody(QStringLiteral("api-keys/") + model->itemId(), "PUT").contains("apiKey"));
    QCOMPARE(model->apiKey(), key);

    ApiKeysModel reopened;
    QVERIFY(loadAndSettle(reopened, model->itemId()));
    QCOMPARE(reopened.name(), QStringLiteral("Dispatch board"));
    QVERIFY(reopened.apiKey().isEmpty());
    QVERIFY(!reopened.active());
    server->callJson("DELETE", QStringLiteral("api-keys/") + model->itemId(), {}, admin);
}

// The key is created by a direct call, because the editor's list does not offer this service.
// Renaming it must send "IFTTT" again; falling back to ApiV1, the default for new keys, would
// silently change what the key is for.
void TestServiceAccounts::apiKeyKeepsItsService()
{
    const StandInServer::Reply created = server->callJson(
        "POST", "api-keys", {{"name", "Applets"}, {"type", "Read"}, {"service", "IFTTT"}, {"active", true}}, admin);
    QCOMPARE(created.status, 200);
    const QString id = QString::number(created.object().value("id").toInteger());
    ApiKeysModel model;
    QVERIFY(loadAndSettle(model, id));
    QCOMPARE(model.serviceType(), int(ApiKeysModel::IFTTT));
    model.setName("Applets 2");
    bool success = false;
    QVERIFY(saveAndWait(model, &success));
    QVERIFY2(success, qPrintable(model.errorText()));
    QCOMPARE(lastBody(QStringLiteral("api-keys/") + id, "PUT").value("service").toString(), QStringLiteral("IFTTT"));
    server->callJson("DELETE", QStringLiteral("api-keys/") + id, {}, admin);
}

// A name of 300 characters breaks the limit of 100. The model must stay new and hold no key, as
// none was issued. The direct call then tries a key type other than the Read and Write used above.
void TestServiceAccounts::apiKeyRefusals()
{
    ApiKeysModel model;
    QVERIFY(loadAndSettle(model, QStringLiteral("0")));
    model.setName(QString(300, QLatin1Char('K')));
    bool success = true;
    QVERIFY(saveAndWait(model, &success));
    QVERIFY(!success);
    QVERIFY2(model.errorText().contains(QLatin1String("at most 100 characters")), qPrintable(model.errorText()));
    QVERIFY(model.isNew() && model.apiKey().isEmpty());
    QCOMPARE(server->callJson("POST", "api-keys", {{"name", "X"}, {"type", "Admin"}}, admin).status, 400);
}

// Two months back can land on a day that does not exist, and the surplus days then run into the
// next month. From 30 April 2023 this gives 30 February, two days past the 28th, so 2 March; in
// the leap year 2024 it is one day past the 29th, so 1 March. QDate::addMonths() would stop at the
// end of February instead. The last two rows land on real days and only cross months or a year.
void TestServiceAccounts::tollEarliestStart_data()
{
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<QDate>("earliest");
    QTest::newRow("common year") << QDateTime(QDate(2023, 4, 30), QTime(9, 15)) << QDate(2023, 3, 2);
    QTest::newRow("leap year") << QDateTime(QDate(2024, 4, 30), QTime(9, 15)) << QDate(2024, 3, 1);
    QTest::newRow("year end") << QDateTime(QDate(2023, 12, 31), QTime(9, 15)) << QDate(2023, 10, 31);
    QTest::newRow("into last year") << QDateTime(QDate(2024, 1, 15), QTime(9, 15)) << QDate(2023, 11, 15);
}

// With an injected now, a new account offers dates from two months back; an
// existing one from just after the epoch.
void TestServiceAccounts::tollEarliestStart()
{
    QFETCH(QDateTime, now);
    QFETCH(QDate, earliest);
    QCOMPARE(TollProvidersModel::earliestNewStart(now), QDateTime(earliest, now.time()));
    TollProvidersModel model;
    // The clock is replaced so that the limit is the same on every day the test runs. The time of
    // day is part of the result: 9:15 stays 9:15.
    model.setClock([now] { return now; });
    QCOMPARE(model.minimumStartDate(), QDateTime(earliest, now.time()));
    // Giving the model an id is enough to make it an existing account, without a load. The limit
    // then drops to one millisecond after the epoch.
    model.setItemId(QStringLiteral("12"));
    QCOMPARE(model.minimumStartDate().toMSecsSinceEpoch(), qint64(1));
}

// A row lists only the members worth checking for its provider, not the whole body. An empty
// string means the member must be sent blank, since every field of the model is filled before the
// save.
void TestServiceAccounts::tollBodiesPerProvider_data()
{
    QTest::addColumn<int>("provider");
    QTest::addColumn<QJsonObject>("sent");
    QTest::newRow("ktag blanks the others") << int(TollProvidersModel::Ktag)
                                            << QJsonObject{{"clientId", ""}, {"accountNumber", ""}, {"apiKey", ""},
                                                           {"login", "fleet"}, {"password", "pw"}, {"provider", "Ktag"}};
    QTest::newRow("i-pass client id") << int(TollProvidersModel::IPass)
                                      << QJsonObject{{"clientId", "CID"}, {"accountNumber", ""}, {"apiKey", ""},
                                                     {"provider", "IPass"}};
    QTest::newRow("prepass account number") << int(TollProvidersModel::PrePass)
                                            << QJsonObject{{"clientId", ""}, {"accountNumber", "ACC-9"}, {"apiKey", ""},
                                                           {"provider", "PrePass"}};
    QTest::newRow("bestpass key and number") << int(TollProvidersModel::Bestpass)
                                             << QJsonObject{{"clientId", ""}, {"accountNumber", "ACC-9"},
                                                            {"apiKey", "bp-key"}, {"provider", "Bestpass"}};
}

// Every provider's fields, with values left from an earlier choice blanked; the
// secrets are kept write-only.
void TestServiceAccounts::tollBodiesPerProvider()
{
    QFETCH(int, provider);
    QFETCH(QJsonObject, sent);
    const QDate today = QDate::currentDate();
    TollProvidersModel model;
    QVERIFY(loadAndSettle(model, QStringLiteral("0")));
    QCOMPARE(valuesOf(model.providerModel()), (QList<int>{0, 2, 3, 4, 5, 6}));
    // The row's name is added so that each account gets a name of its own.
    model.setName(QStringLiteral("Tolls ") + QString::fromLatin1(QTest::currentDataTag()));
    model.setLogin("fleet");
    model.setPassword("pw");
    model.setClientId("CID");
    model.setAccountNumber("ACC-9");
    model.setApiKey("bp-key");
    model.setStartDate(today);
    // Chosen last, after all fields are filled, so that blanking has real leftovers to work on.
    // For Ktag the client id, account number and API key typed above must all go out empty.
    model.setProvider(provider);
    bool success = false;
    QVERIFY(saveAndWait(model, &success));
    QVERIFY2(success, qPrintable(model.errorText()));
    const QJsonObject body = lastBody(QStringLiteral("toll-providers"), "POST");
    for (auto it = sent.constBegin(); it != sent.constEnd(); ++it)
        QCOMPARE(body.value(it.key()), it.value());
    // The start date travels as a plain ISO date without a time.
    QCOMPARE(body.value("startDate").toString(), today.toString(Qt::ISODate));
    QCOMPARE(body.value("active"), QJsonValue(true));

    const QJsonObject stored =
        server->call("GET", QStringLiteral("toll-providers/") + model.itemId(), {}, admin).object();
    // The API key was typed in every row, but the server may report one only for Bestpass: for the
    // others it was blanked before sending. The password, in contrast, is stored for all of them,
    // as the reopened model shows below.
    QCOMPARE(stored.value("hasApiKey").toBool(), provider == TollProvidersModel::Bestpass);
    QVERIFY(!stored.contains("password") && !stored.contains("apiKey"));
    TollProvidersModel reopened;
    QVERIFY(loadAndSettle(reopened, model.itemId()));
    QCOMPARE(reopened.provider(), provider);
    QCOMPARE(reopened.startDate(), today);
    QVERIFY(reopened.passwordStored());
    QVERIFY(reopened.password().isEmpty() && reopened.apiKey().isEmpty());
    server->callJson("DELETE", QStringLiteral("toll-providers/") + model.itemId(), {}, admin);
}

// The demo E-ZPass account loads, keeps its provider when saved, and its fixed
// fields stay fixed.
void TestServiceAccounts::tollExistingAccount()
{
    const qint64 ezpass = accountWhere(QStringLiteral("toll-providers"), "provider", "EZPass");
    QVERIFY(ezpass > 0);
    TollProvidersModel model;
    QVERIFY(loadAndSettle(model, QString::number(ezpass)));
    QCOMPARE(model.provider(), int(TollProvidersModel::EZPass));
    // The name shown to the user has a hyphen, while the request further down carries "EZPass".
    // The two spellings are not interchangeable.
    QCOMPARE(TollProvidersModel::providerName(uint(model.provider())), QStringLiteral("E-ZPass"));
    QVERIFY(model.startDate().isValid());
    QCOMPARE(model.minimumStartDate().toMSecsSinceEpoch(), qint64(1));
    model.setName("E-ZPass fleet renamed");
    bool success = false;
    QVERIFY(saveAndWait(model, &success));
    QVERIFY2(success, qPrintable(model.errorText()));
    const QJsonObject body = lastBody(QStringLiteral("toll-providers/%1").arg(ezpass), "PUT");
    QCOMPARE(body.value("provider").toString(), QStringLiteral("EZPass"));
    // No password was typed, so none may be sent; the rename must not touch the stored one.
    QVERIFY(!body.contains("password"));

    // The setter gives no sign of refusal. It comes with the save, as an error text on the model.
    model.setLogin("someone-else");
    QVERIFY(saveAndWait(model, &success));
    QVERIFY(!success);
    QVERIFY2(model.errorText().contains(QLatin1String("login of a toll account cannot be changed")),
             qPrintable(model.errorText()));
}

// Apart from the missing or early date under test, the rows carry today's date, so the provider is
// the only thing to object to in the first two. Three months back lies outside the two months a
// new account may reach, whatever the length of the months between.
void TestServiceAccounts::tollRefusals_data()
{
    const QString today = QDate::currentDate().toString(Qt::ISODate);
    QTest::addColumn<QJsonObject>("body");
    QTest::addColumn<QString>("message");
    QTest::newRow("other pass") << QJsonObject{{"name", "X"}, {"provider", "OtherPass"}, {"startDate", today}}
                                << "\"OtherPass\" is no toll provider";
    QTest::newRow("new e-zpass") << QJsonObject{{"name", "X"}, {"provider", "EZPass"}, {"startDate", today}}
                                 << "New E-ZPass accounts cannot be made";
    QTest::newRow("no start") << QJsonObject{{"name", "X"}, {"provider", "Ktag"}} << "needs its start date";
    QTest::newRow("too early") << QJsonObject{{"name", "X"}, {"provider", "Ktag"},
                                              {"startDate", QDate::currentDate().addMonths(-3).toString(Qt::ISODate)}}
                               << "The start date cannot be before";
}

void TestServiceAccounts::tollRefusals()
{
    QFETCH(QJsonObject, body);
    QFETCH(QString, message);
    const StandInServer::Reply reply = server->callJson("POST", "toll-providers", body, admin);
    QCOMPARE(reply.status, 400);
    QVERIFY2(reply.object().value("message").toString().contains(message), reply.body.constData());
}

// Starts a QCoreApplication without a GUI, so nothing created in these tests may need a window or
// a screen. The include below it is required because the class with Q_OBJECT is declared in a
// source file, and its name has to follow the file's.
QTEST_GUILESS_MAIN(TestServiceAccounts)
#include "tst_serviceaccounts.moc"
