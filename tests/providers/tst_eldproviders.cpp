// The ELD provider account editor against the stand-in over real HTTP: its choice
// lists and the Samsara caption, defaults and clearing, how records read (names,
// -1, non-zero numbers), what a save sends (the tracking application's address for
// an ELD account without a host), create then PUT, write-only secrets, the
// stand-in's refusals, the Motive sign-in through the stand-in's page, and the
// event every change sends, which the ELD menu follows.
#include "../network/networkfixture.h"
#include "editmodelwaits.h"
#include "gui/models/pickers/comboboxlistmodel.h"
#include "gui/models/providers/eldmenumodel.h"
#include "gui/models/providers/eldprovidersmodel.h"
#include "pickerrows.h"
#include "temporaryhome.h"

#include "core/network/httpmanager.h"
#include "core/settings/configurationmanager.h"
#include "testwaits.h"

#include <QAbstractItemModelTester>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QUrlQuery>

#include <memory>

using Model = EldProvidersModel;

// The server and its accounts last for the whole class, while the client's session is new for each
// test. Tests that create accounts therefore delete them at their end, through the admin headers,
// which also serve to read an account past the editor. demo is a second server with data and
// sessions of its own, and headers made for one of them are not used for the other.
class TestEldProviders : public QObject
{
    Q_OBJECT

    std::unique_ptr<TemporaryHome> home;
    std::unique_ptr<StandInServer> server;
    // The stand-in as ./run starts it, for the walks through the demo; made on first use.
    std::unique_ptr<StandInServer> demo;
    std::unique_ptr<ClientSession> session;
    QList<StandInServer::Header> admin;
    QString companyId;
    QString roviloHost;

    // Goes through the whole journal and keeps the last match. Requests for /login and /logout lie
    // under the same path and may come after the save, so simply taking the newest entry could
    // give the wrong body. Without any save the result is an empty object.
    QJsonObject lastBody(const QByteArray &method) const
    {
        QJsonObject body;
        for (const QJsonValue &entry : server->journal("eld-providers", method)) {
            const QString path = entry.toObject().value("path").toString();
            if (!path.endsWith("/login") && !path.endsWith("/logout"))
                body = StandInServer::bodyOf(entry);
        }
        return body;
    }
    QString demoId(const QString &name) const
    {
        const QJsonArray items =
            server->call("GET", "eld-providers/list?limit=100&fields=id,name", {}, admin).object().value("items").toArray();
        for (const QJsonValue &item : items) {
            if (item.toObject().value("name").toString() == name)
                return QString::number(item.toObject().value("id").toInteger());
        }
        return {};
    }
    QJsonObject stored(const QString &id) const
    {
        return server->call("GET", "eld-providers/" + id, {}, admin).object();
    }
    // A model still new has no account to delete, so the call is harmless after a failed save. The
    // reply is not looked at: this only tidies up and does not decide a test.
    void remove(const Model &model) const
    {
        if (!model.isNew())
            server->call("DELETE", "eld-providers/" + model.itemId(), {}, admin);
    }
    // A new account of the model's values, saved; false when the save failed.
    bool saveNew(Model &model, Model::Provider provider, const QString &name)
    {
        // The id "0" opens the editor for a new account. The load has to come before the setters,
        // because loading starts from cleared values and would wipe a name, company or provider
        // set earlier.
        if (!loadAndSettle(model, "0"))
            return false;
        model.setProvider(provider);
        model.setName(name);
        model.setCompanyId(companyId);
        bool success = false;
        // The return value tells that the save came to an end, success how it ended. Both are
        // needed, as a refused save ends too.
        return saveAndWait(model, &success) && success;
    }
    // Follows a link of the stand-in's Motive page to the address the sign-in ends at.
    QString signInAtMotive(Model &model, const char *button)
    {
        // Does by hand what a browser would do: ask the model for the address, open the page,
        // follow the link with the given id, and read where the callback redirects to. An empty
        // text means that a step failed, and the callers then fail on their endsWith() check.
        QSignalSpy authorized(&model, &Model::motiveUrlAuthorized);
        model.authorizeMotiveRedirect();
        if (!authorized.wait(10000) || !authorized.first().at(0).toBool())
            return {};
        const QUrl page(authorized.first().at(1).toString());
        const StandInServer::Reply html = server->call("GET", page.path() + "?" + page.query());
        const QRegularExpression link(QStringLiteral("id=\"%1\" href=\"([^\"]+)\"").arg(QLatin1String(button)));
        // In the page's source the ampersands of the address are written as HTML entities. They
        // must be turned back before QUrl takes the query apart, or every item after the first
        // would get a wrong name.
        const QUrl href(link.match(QString::fromUtf8(html.body)).captured(1).replace("&amp;", "&"));
        const StandInServer::Reply callback = server->call("GET", href.path() + "?" + href.query());
        const QUrl end(QString::fromUtf8(callback.header("Location")));
        // Only the path and query of the redirect are kept and put behind the origin of the
        // client's own API address, so login() receives an address on the server that the client
        // knows.
        const QString origin = HttpManager::instance()->apiBase().adjusted(QUrl::RemovePath).toString();
        return callback.status == 302 ? origin + end.path() + "?" + end.query() : QString();
    }

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void choiceLists();
    void plateCaptionFollowsProvider_data();
    void plateCaptionFollowsProvider();
    void defaultsAndClearData();
    void readRecord_data();
    void readRecord();
    void missingChoiceStaysMissing();
    void saveBodies_data();
    void saveBodies();
    void createThenPut();
    void secretsAreWriteOnly();
    void standInRefusals_data();
    void standInRefusals();

    void authorize_data();
    void authorize();
    void signInThroughStandIn();
    void logoutFailureKeepsSignedIn();

    void changesReachTheMenu();
    void trackingApplicationTakesNewAccount();

    void demoAccountsSaveThroughTheEditor_data();
    void demoAccountsSaveThroughTheEditor();
};

void TestEldProviders::initTestCase()
{
    home = std::make_unique<TemporaryHome>();
    server = std::make_unique<StandInServer>();
    QVERIFY2(server->isRunning(), qPrintable(server->errorString()));
    prepareClientFor(*server);
    roviloHost = server->host();
    qputenv("VELQUOR_ROVILO_HOST", roviloHost.toUtf8());
    admin = administratorHeaders(*server);
    const QJsonArray companies = server->call("GET", "companies/list?fields=id", {}, admin).object().value("items").toArray();
    QVERIFY(!companies.isEmpty());
    companyId = QString::number(companies.first().toObject().value("id").toInteger());
}

void TestEldProviders::init()
{
    // Scripts are cleared at the start of each test, before the sign-in, so a reply left unused by
    // the test before cannot answer a request of this one.
    server->clearScripts();
    // The journal is emptied before the sign-in and may hold the sign-in's own requests
    // afterwards. The tests therefore look entries up by path and method and do not count the
    // whole journal.
    server->clearJournal();
    session = std::make_unique<ClientSession>(*server);
    QVERIFY(session->signIn(*server));
}

void TestEldProviders::cleanup()
{
    session.reset();
}

void TestEldProviders::choiceLists()
{
    Model model;
    QCOMPARE(rowsOf(*model.providerModel()), (QStringList{" =0", "ELD=1", "Motive=2", "Samsara=3", "TrackEnsure=4",
                                                          "AlfaELD=5", "SwiftELD=6"}));
    // rowsOf() joins the shown text and the value of each row, in the order of the list. That
    // order does not follow the values: Order ID comes first with 1 and Load Number second with 0.
    QCOMPARE(rowsOf(*model.matchDocumentByModel()), (QStringList{"Order ID=1", "Load Number=0"}));
    QCOMPARE(rowsOf(*model.matchDriverByModel()), (QStringList{"By phone number=0", "By driver license=1"}));
    QCOMPARE(rowsOf(*model.matchTruckByModel()), (QStringList{"By Unit number=0", "By Plate and State=1"}));
    QCOMPARE(model.roviloHost(), roviloHost);
}

void TestEldProviders::plateCaptionFollowsProvider_data()
{
    QTest::addColumn<int>("provider");
    QTest::addColumn<QString>("caption");
    QTest::newRow("Samsara") << int(Model::Samsara) << "By Plate";
    QTest::newRow("Motive") << int(Model::Motive) << "By Plate and State";
    // -1 is how the editor holds a provider whose name it does not know, as readRecord() checks.
    // The caption then falls back to the general wording.
    QTest::newRow("no provider read") << -1 << "By Plate and State";
}

// Samsara's wording, and back for any other provider; the value stays 1.
void TestEldProviders::plateCaptionFollowsProvider()
{
    QFETCH(int, provider);
    QFETCH(QString, caption);
    Model model;
    // In its default mode the tester fails the test when the model breaks the item model rules,
    // for example while the caption changes.
    QAbstractItemModelTester tester(model.matchTruckByModel());
    // Every row starts from Samsara. The Samsara row therefore writes the value already held and
    // expects no signal, while the other two show the caption changing back.
    model.setProvider(Model::Samsara);
    model.setMatchTruckBy(Model::PlateAndState);
    QSignalSpy changed(&model, &Model::providerChanged);
    model.setProvider(Model::Provider(provider));
    QCOMPARE(changed.size(), provider == Model::Samsara ? 0 : 1);
    QCOMPARE(rowsOf(*model.matchTruckByModel()).at(1), caption + "=1");
    QCOMPARE(model.matchTruckBy(), Model::PlateAndState);
}

void TestEldProviders::defaultsAndClearData()
{
    const QString id = demoId("Owner operators");
    QVERIFY(!id.isEmpty());
    Model model;
    QVERIFY(loadAndSettle(model, "0"));
    QVERIFY(model.active() && model.importTrucks() && model.importDrivers());
    QCOMPARE(model.provider(), Model::None);
    // The first entry of this list is Order ID, but the default is Load Number, so a new account
    // does not simply take the first row.
    QCOMPARE(model.matchDocumentBy(), Model::LoadNumber);
    QCOMPARE(model.matchDriverBy(), Model::PhoneNumber);
    QCOMPARE(model.matchTruckBy(), Model::UnitNumber);
    QVERIFY(model.connectButtonEnabled());
    QVERIFY(!model.processing());
    QCOMPARE(model.loginUrl(), QString());

    QVERIFY(loadAndSettle(model, id));
    // The address contains the account's id, which is why it is empty for a new account and
    // appears with the load of a stored one.
    QCOMPARE(model.loginUrl(), HttpManager::instance()->apiBaseUrl() + "eld-providers/" + id + "/login");
    // Everything that clearData() could reset is moved away from its default first. Otherwise a
    // value it leaves alone would look the same as one it resets.
    model.setActive(false);
    model.setImportTrucks(false);
    model.setMatchDriverBy(Model::DriverLicense);
    model.setMatchTruckBy(Model::PlateAndState);
    model.setConnectButtonEnabled(false);
    // A load of another record starts from the cleared values: the matches, the
    // button and the sign-in address stay until the record is read.
    QSignalSpy provider(&model, &Model::providerChanged);
    // Called by name through the meta-object system, which reaches a slot or invokable method
    // whatever its C++ access. Model and test live in the same thread, so the call is direct and
    // its effect can be checked on the next line.
    QMetaObject::invokeMethod(&model, "clearData");
    QCOMPARE(model.name(), QString());
    QCOMPARE(model.companyId(), QString());
    QCOMPARE(model.provider(), Model::None);
    // The loaded account has a provider, so the way back to None is a real change and must be
    // announced exactly once.
    QCOMPARE(provider.size(), 1);
    // Both were switched off above, so true shows that clearData() put the defaults back.
    QVERIFY(model.active() && model.importTrucks());
    QCOMPARE(model.matchDriverBy(), Model::DriverLicense);
    QCOMPARE(model.matchTruckBy(), Model::PlateAndState);
    QVERIFY(!model.connectButtonEnabled());
    QCOMPARE(model.loginUrl(), HttpManager::instance()->apiBaseUrl() + "eld-providers/" + id + "/login");
}

void TestEldProviders::readRecord_data()
{
    QTest::addColumn<QJsonObject>("record");
    QTest::addColumn<QList<int>>("enums");
    QTest::addColumn<QList<bool>>("flags");
    // The id 0 is only filled in here; readRecord() replaces it with the id of the demo account it
    // loads.
    const QJsonObject base{{"id", 0}, {"name", "Read"}, {"host", "https://h.example"}, {"login", "a@b.example"},
                           {"companyId", 3}, {"loggedIn", true}};
    QJsonObject names = base;
    names.insert("provider", "Motive");
    names.insert("matchDocumentBy", "OrderID");
    names.insert("matchDriverBy", "DriverLicense");
    names.insert("matchTruckBy", "PlateAndState");
    names.insert("active", false);
    names.insert("importTrucks", true);
    names.insert("importDrivers", false);
    // The numbers are the provider and the matches for document, driver and truck, in that order:
    // Motive is 2, and OrderID, DriverLicense and PlateAndState are each 1. The booleans are
    // active, importTrucks and importDrivers.
    QTest::newRow("names and booleans") << names << QList<int>{2, 1, 1, 1} << QList<bool>{false, true, false};
    QJsonObject unknown = base;
    // None of the four choices below names an enumerator, so each reads as -1. That goes for a
    // name with the enumeration's prefix, and for the number 1, although 1 is the value of
    // DriverLicense. For the flags a number counts as true when it is not zero, so 2 gives true
    // and 0 gives false, while the text "yes" gives false.
    unknown.insert("provider", "OtherEld");
    unknown.insert("matchDocumentBy", "Motive::OrderID");
    unknown.insert("matchDriverBy", 1);
    unknown.insert("matchTruckBy", "VIN");
    unknown.insert("active", 2);
    unknown.insert("importTrucks", "yes");
    unknown.insert("importDrivers", 0);
    QTest::newRow("no enumerator names, numbers") << unknown << QList<int>{-1, -1, -1, -1}
                                                  << QList<bool>{true, false, false};
}

void TestEldProviders::readRecord()
{
    QFETCH(QJsonObject, record);
    QFETCH(QList<int>, enums);
    QFETCH(QList<bool>, flags);
    const QString id = demoId("Owner operators");
    record.insert("id", id.toLongLong());
    server->script("GET", "eld-providers/" + id, {answer(200, record)});
    Model model;
    QVERIFY(loadAndSettle(model, id));
    QCOMPARE(model.itemId(), id);
    QCOMPARE(model.name(), QStringLiteral("Read"));
    QCOMPARE(model.host(), QStringLiteral("https://h.example"));
    QCOMPARE(model.loginName(), QStringLiteral("a@b.example"));
    QCOMPARE(model.companyId(), QStringLiteral("3"));
    QVERIFY(model.loggedIn());
    QCOMPARE((QList<int>{model.provider(), model.matchDocumentBy(), model.matchDriverBy(), model.matchTruckBy()}), enums);
    QCOMPARE((QList<bool>{model.active(), model.importTrucks(), model.importDrivers()}), flags);
    // Texts that name no enumerator go back unchanged: the server keeps what it holds.
    if (enums.first() < 0) {
        server->script("PUT", "eld-providers/" + id, {answer(200, record)});
        bool success = false;
        QVERIFY(saveAndWait(model, &success));
        const QJsonObject body = lastBody("PUT");
        QCOMPARE(body.value("provider").toString(), QStringLiteral("OtherEld"));
        QCOMPARE(body.value("matchTruckBy").toString(), QStringLiteral("VIN"));
    }
}

// A choice the account does not hold (a Samsara account matches no documents)
// goes back as null, which the stand-in takes for no choice: the save succeeds and
// the account still holds none.
void TestEldProviders::missingChoiceStaysMissing()
{
    // Made by a direct request, because the editor would fill in its default document match and
    // the account would not be without one.
    const StandInServer::Reply made = server->call(
        "POST", "eld-providers",
        QJsonDocument(QJsonObject{{"name", "No document match"}, {"provider", "Samsara"}, {"companyId", companyId.toInt()},
                                  {"matchDriverBy", "PhoneNumber"}, {"matchTruckBy", "UnitNumber"}})
            .toJson(),
        admin);
    QCOMPARE(made.status, 200);
    const QString id = QString::number(made.object().value("id").toInteger());
    Model model;
    QVERIFY(loadAndSettle(model, id));
    // Compared as a number, since -1 is not an enumerator of the match type.
    QCOMPARE(int(model.matchDocumentBy()), -1);
    // Changes a field that has nothing to do with the matches, so the save shows whether the
    // editor passes the absent choice on untouched.
    model.setActive(false);
    bool success = false;
    QVERIFY(saveAndWait(model, &success));
    QVERIFY2(success, qPrintable(model.errorText()));
    const QJsonObject body = lastBody("PUT");
    // The key has to be there with null as its value. For an absent key value() gives undefined,
    // which is not equal to null.
    QVERIFY(body.contains("matchDocumentBy"));
    QCOMPARE(body.value("matchDocumentBy"), QJsonValue(QJsonValue::Null));
    QCOMPARE(body.value("matchDriverBy").toString(), QStringLiteral("PhoneNumber"));
    const QJsonObject after = stored(id);
    QCOMPARE(after.value("active"), QJsonValue(false));
    QCOMPARE(after.value("matchDocumentBy"), QJsonValue(QJsonValue::Null));
    server->call("DELETE", "eld-providers/" + id, {}, admin);
}

void TestEldProviders::saveBodies_data()
{
    QTest::addColumn<int>("provider");
    QTest::addColumn<QString>("host");
    QTest::addColumn<QString>("sentHost");
    // The marker in the last column is replaced by roviloHost in saveBodies(). Taken together the
    // rows show when the address is put in: for an ELD account with an empty host, but neither
    // over a host that was typed nor for a Motive account.
    QTest::newRow("ELD without host") << int(Model::ELD) << "" << "<rovilo>";
    QTest::newRow("ELD with host") << int(Model::ELD) << "https://own.rovilo.example" << "https://own.rovilo.example";
    QTest::newRow("Motive without host") << int(Model::Motive) << "" << "";
    QTest::newRow("Samsara with host") << int(Model::Samsara) << "https://s.example" << "https://s.example";
}

// A new account's body: every key of the record, defaults unless changed, the
// tracking application's address for an ELD account that names none.
void TestEldProviders::saveBodies()
{
    QFETCH(int, provider);
    QFETCH(QString, host);
    QFETCH(QString, sentHost);
    Model model;
    QVERIFY(loadAndSettle(model, "0"));
    model.setProvider(Model::Provider(provider));
    model.setName("Body " + QString::number(provider));
    model.setCompanyId(companyId);
    model.setHost(host);
    model.setLoginName("ops@northwind.example");
    // Not the default, so the expected body covers both cases: a match that was changed and two
    // that keep their defaults.
    model.setMatchDocumentBy(Model::OrderID);
    bool success = false;
    QVERIFY(saveAndWait(model, &success));
    QVERIFY2(success, qPrintable(model.errorText()));
    const QJsonObject body = lastBody("POST");
    // The whole body is compared, so an unexpected key fails the test as much as a lost one. No
    // password or API key was typed, and neither has a key here. The provider goes out by its
    // enumerator name, so 1 becomes "ELD", and the company goes out as a number although the model
    // holds it as text.
    QCOMPARE(body, (QJsonObject{{"active", true}, {"name", "Body " + QString::number(provider)},
                                {"host", sentHost == "<rovilo>" ? roviloHost : sentHost},
                                {"login", "ops@northwind.example"},
                                {"provider", QString::fromLatin1(QMetaEnum::fromType<Model::Provider>().valueToKey(provider))},
                                {"matchDocumentBy", "OrderID"}, {"matchDriverBy", "PhoneNumber"},
                                {"matchTruckBy", "UnitNumber"}, {"companyId", companyId.toInt()},
                                {"importTrucks", true}, {"importDrivers", true}}));
    // The reply to the create is read back: the field shows what was stored.
    QCOMPARE(stored(model.itemId()).value("host").toString(), body.value("host").toString());
    // For the ELD row without a host this means that the field, left empty by the user, shows the
    // tracking address after the save.
    QCOMPARE(model.host(), body.value("host").toString());
    remove(model);
}

// The reply to a create gives the id and the sign-in address; the next save is a PUT.
void TestEldProviders::createThenPut()
{
    Model model;
    QVERIFY(saveNew(model, Model::Motive, "Twice"));
    QVERIFY(!model.isNew());
    QCOMPARE(model.loginUrl(), HttpManager::instance()->apiBaseUrl() + "eld-providers/" + model.itemId() + "/login");
    model.setName("Twice renamed");
    bool success = false;
    QVERIFY(saveAndWait(model, &success));
    QVERIFY(success);
    // The second save must not make another account. The journal was cleared in init(), so this
    // POST is the one from saveNew().
    QCOMPARE(server->journal("eld-providers", "POST").size(), 1);
    // Asked for under the id that the model took from the reply to the create, which shows that
    // the second save went to that same account.
    const QJsonArray puts = server->journal("eld-providers/" + model.itemId(), "PUT");
    QCOMPARE(puts.size(), 1);
    QCOMPARE(stored(model.itemId()).value("name").toString(), QStringLiteral("Twice renamed"));
    remove(model);
}

// Typed secrets go once; they are never read back, and a save without typing keeps them.
void TestEldProviders::secretsAreWriteOnly()
{
    Model model;
    QVERIFY(loadAndSettle(model, "0"));
    model.setProvider(Model::ELD);
    model.setName("Secrets");
    model.setLoginName("secrets@northwind.example");
    model.setPassword("pa55-word");
    model.setApiKey("key-123");
    bool success = false;
    QVERIFY(saveAndWait(model, &success));
    QVERIFY(success);
    QCOMPARE(lastBody("POST").value("password").toString(), QStringLiteral("pa55-word"));
    // The save empties both fields and raises the two stored flags in their place, so the page can
    // show that a secret exists without holding it.
    QVERIFY(model.password().isEmpty() && model.apiKey().isEmpty());
    QVERIFY(model.passwordStored() && model.apiKeyStored());

    // A second model knows nothing of what was typed, so its flags can only come from the record
    // the server sends.
    Model reloaded;
    QVERIFY(loadAndSettle(reloaded, model.itemId()));
    QVERIFY(reloaded.password().isEmpty() && reloaded.apiKey().isEmpty());
    QVERIFY(reloaded.passwordStored() && reloaded.apiKeyStored());
    // Searches the raw bytes of the reply, so a secret would be found under whatever key it was
    // sent.
    const QByteArray reply = server->call("GET", "eld-providers/" + model.itemId(), {}, admin).body;
    QVERIFY(!reply.contains("pa55-word") && !reply.contains("key-123"));
    reloaded.setName("Secrets kept");
    QVERIFY(saveAndWait(reloaded, &success));
    QVERIFY(success);
    const QJsonObject put = lastBody("PUT");
    QVERIFY(!put.contains("password") && !put.contains("apiKey"));
    QVERIFY(stored(model.itemId()).value("hasPassword").toBool());
    remove(model);
}

void TestEldProviders::standInRefusals_data()
{
    QTest::addColumn<QJsonObject>("change");
    QTest::newRow("provider") << QJsonObject{{"provider", "OtherEld"}};
    QTest::newRow("truck match") << QJsonObject{{"matchTruckBy", "VIN"}};
    // Choices are accepted by name only. The number is refused although 1 is the value
    // DriverLicense has in the editor.
    QTest::newRow("driver match as number") << QJsonObject{{"matchDriverBy", 1}};
    QTest::newRow("import flag") << QJsonObject{{"importTrucks", "yes"}};
    QTest::newRow("script host") << QJsonObject{{"host", "javascript:x"}};
    QTest::newRow("host without scheme") << QJsonObject{{"host", "tracking.example"}};
    QTest::newRow("host as number") << QJsonObject{{"host", 5}};
    QTest::newRow("another tenant's company") << QJsonObject{{"companyId", 999999}};
}

// Refused with 400 on create and on update; the stored account stays as it was.
void TestEldProviders::standInRefusals()
{
    QFETCH(QJsonObject, change);
    QJsonObject account{{"name", "Refusals"}, {"provider", "ELD"}, {"active", true}};
    // Each row changes one key of an account that is otherwise valid. The same account is accepted
    // unchanged right after the loop, so it must be the changed key that causes the refusal.
    for (auto it = change.constBegin(); it != change.constEnd(); ++it) {
        QJsonObject created = account;
        created.insert(it.key(), it.value());
        QCOMPARE(server->call("POST", "eld-providers", QJsonDocument(created).toJson(), admin).status, 400);
    }
    const StandInServer::Reply made = server->call("POST", "eld-providers", QJsonDocument(account).toJson(), admin);
    QCOMPARE(made.status, 200);
    const QString id = QString::number(made.object().value("id").toInteger());
    // Sends the bad key alone, so the update is refused for its sake and not for some other field.
    const StandInServer::Reply put = server->call("PUT", "eld-providers/" + id, QJsonDocument(change).toJson(), admin);
    QCOMPARE(put.status, 400);
    QVERIFY(!put.object().value("message").toString().isEmpty());
    const QJsonObject after = stored(id);
    QCOMPARE(after.value("provider").toString(), QStringLiteral("ELD"));
    QCOMPARE(after.value("host").toString(), QString());
    server->call("DELETE", "eld-providers/" + id, {}, admin);
}

void TestEldProviders::authorize_data()
{
    QTest::addColumn<QString>("account");
    QTest::addColumn<QJsonObject>("scripted");
    QTest::addColumn<bool>("success");
    QTest::newRow("Motive account") << "Owner operators" << QJsonObject() << true;
    QTest::newRow("200") << "Owner operators" << answer(200, QJsonObject{}) << false;
    QTest::newRow("not a Motive account") << "Main fleet" << QJsonObject() << false;
}

void TestEldProviders::authorize()
{
    QFETCH(QString, account);
    QFETCH(QJsonObject, scripted);
    QFETCH(bool, success);
    const QString id = demoId(account);
    Model model;
    QVERIFY(loadAndSettle(model, id));
    if (!scripted.isEmpty())
        server->script("GET", "eld-providers/" + id + "/login", {scripted});
    // Sets the state of a page that is busy connecting. After that success must leave both values
    // as they are, because the user still has to finish in the browser, while a failure must end
    // the processing and give the button back.
    model.setConnectButtonEnabled(false);
    model.setProcessing(true);
    QSignalSpy authorized(&model, &Model::motiveUrlAuthorized);
    QSignalSpy errors(&model, &EditModel::error);
    model.authorizeMotiveRedirect();
    QVERIFY(authorized.wait(10000));
    QCOMPARE(authorized.first().at(0).toBool(), success);
    QCOMPARE(model.processing(), success);
    QCOMPARE(model.connectButtonEnabled(), !success);
    if (success) {
        QVERIFY(authorized.first().at(1).toString().startsWith(server->host() + "/motive/authorize?state="));
        QVERIFY(errors.isEmpty());
    } else {
        // On failure the signal still comes, with an empty address, so a page waiting for it is
        // not left hanging.
        QCOMPARE(authorized.first().at(1).toString(), QString());
        QCOMPARE(errors.size(), 1);
        QCOMPARE(errors.first().at(0).toString(), QStringLiteral("Could not load login page!"));
    }
    const QJsonArray asked = server->journal("eld-providers/" + id + "/login", "GET");
    QCOMPARE(asked.size(), 1);
    // The client itself asks for the sign-in address and sends its bearer token along.
    QVERIFY(headerOf(asked.first(), "Authorization").startsWith("Bearer "));
}

// Deny, then Allow at the stand-in's Motive page, then the sign-out.
void TestEldProviders::signInThroughStandIn()
{
    Model model;
    QVERIFY(saveNew(model, Model::Motive, "Motive sign-in"));
    QSignalSpy errors(&model, &EditModel::error);
    const QString denied = signInAtMotive(model, "deny");
    QVERIFY2(denied.endsWith("/integrations?connected=0"), qPrintable(denied));
    // login() takes the address at which the sign-in ended and reads the outcome from it.
    // connected=0 raises the error and leaves the account signed out.
    model.login(denied);
    QVERIFY(!model.loggedIn());
    QCOMPARE(errors.size(), 1);
    QCOMPARE(errors.first().at(0).toString(), QStringLiteral("Failed to connect. Please try again."));

    // Switched on as it would be while the user is in the browser, so that the check after login()
    // shows a successful sign-in ending it.
    model.setProcessing(true);
    const QString allowed = signInAtMotive(model, "allow");
    QVERIFY2(allowed.endsWith("/integrations?connected=1"), qPrintable(allowed));
    model.login(allowed);
    QVERIFY(model.loggedIn());
    QVERIFY(!model.processing());
    QCOMPARE(stored(model.itemId()).value("loggedIn"), QJsonValue(true));

    // Loaded afresh to show that the sign-in is part of the stored record and not only a state of
    // the first model.
    Model reloaded;
    QVERIFY(loadAndSettle(reloaded, model.itemId()));
    QVERIFY(reloaded.loggedIn());
    reloaded.setConnectButtonEnabled(false);
    // Set so that the end of the test can tell what logout() touches: it enables the button again
    // but leaves processing as it was.
    reloaded.setProcessing(true);
    reloaded.logout();
    // Answered on a later pass of the event loop.
    QVERIFY(reloaded.loggedIn());
    QTRY_VERIFY_WITH_TIMEOUT(!reloaded.loggedIn(), 10000);
    QVERIFY(reloaded.connectButtonEnabled());
    QVERIFY(reloaded.processing());
    QCOMPARE(stored(model.itemId()).value("loggedIn"), QJsonValue(false));
    remove(model);
}

void TestEldProviders::logoutFailureKeepsSignedIn()
{
    const QString id = demoId("Owner operators");
    QJsonObject record = stored(id);
    record.insert("loggedIn", true);
    server->script("GET", "eld-providers/" + id, {answer(200, record)});
    Model model;
    QVERIFY(loadAndSettle(model, id));
    QVERIFY(model.loggedIn());
    server->script("POST", "eld-providers/" + id + "/logout", {answer(500, QJsonObject{{"message", "Motive is down"}})});
    QSignalSpy errors(&model, &EditModel::error);
    model.setConnectButtonEnabled(false);
    model.logout();
    QVERIFY(errors.wait(10000));
    QCOMPARE(errors.first().at(0).toString(), QStringLiteral("Motive is down"));
    // The error alone must not change the state. loggedIn goes to false only after a successful
    // answer, and the button comes back in both cases, so the user can try again.
    QVERIFY(model.loggedIn());
    QVERIFY(model.connectButtonEnabled());
}

// Every change of an account through the editor tells the tenant's clients; the
// ELD menu gains a new ELD account, renames it, drops it when switched off and
// ignores the Motive account.
void TestEldProviders::changesReachTheMenu()
{
    // The menu is built from this setting. Emptying it makes the test start without entries,
    // whatever the sign-in brought along.
    ConfigurationManager::instance().setServerValue(ConfigurationManager::ActiveEldProviders, QVariantList{});
    EldMenuModel menu;
    QAbstractItemModelTester tester(&menu);
    // The events arrive over a stream that has to be open before the first save, or the event of
    // that save could be missed.
    QVERIFY(session->waitForStream());
    QSignalSpy events(session->manager(), &HttpManager::newEvent);
    // The next account event; other events of the tenant pass by.
    const auto nextEvent = [&]() {
        // Takes events already queued before it waits, so none is lost when several arrive
        // together, and they are handed out in order. If nothing comes for ten seconds the result
        // is an empty map, and the caller's comparison fails instead of the test hanging.
        for (;;) {
            if (events.isEmpty() && !events.wait(10000))
                return QVariantMap();
            const QList<QVariant> event = events.takeFirst();
            if (event.at(0).toInt() == 1006)
                return event.at(1).toMap();
        }
    };
    const auto titles = [&menu]() {
        QStringList shown;
        for (int row = 0; row < menu.rowCount(); ++row)
            shown << menu.index(row).data(EldMenuModel::TitleRole).toString();
        return shown;
    };
    // The demo has accounts of its own, so activeCount can only be checked against the number
    // found before. The new account must raise it by one, and switching the account off must bring
    // it back.
    const int activeBefore = server->call("GET", "eld-providers/list?fields=id&search=" +
                                                     QUrl::toPercentEncoding(R"({"active":{"$eq":true}})"), {}, admin)
                                 .object().value("items").toArray().size();

    Model account;
    QVERIFY(loadAndSettle(account, "0"));
    account.setProvider(Model::ELD);
    account.setName("Night shift");
    account.setLoginName("night@northwind.example");
    account.setPassword("n1ght-pass");
    bool success = false;
    QVERIFY(saveAndWait(account, &success));
    QVERIFY(success);
    const qint64 id = account.itemId().toLongLong();
    QCOMPARE(nextEvent(), (QVariantMap{{"provider", "ELD"}, {"action", "create"}, {"active", true}, {"id", id},
                                       {"name", "Night shift"}, {"activeCount", activeBefore + 1}}));
    // Polled, because the menu may handle the event later than the spy records it.
    QTRY_COMPARE(titles(), QStringList{"Night shift"});

    account.setName("Nights");
    QVERIFY(saveAndWait(account, &success));
    QCOMPARE(nextEvent().value("name").toString(), QStringLiteral("Nights"));
    QTRY_COMPARE(titles(), QStringList{"Nights"});

    // An inactive account leaves the menu although it still exists; the event is therefore an
    // "update" and not a "delete".
    account.setActive(false);
    QVERIFY(saveAndWait(account, &success));
    const QVariantMap inactive = nextEvent();
    QCOMPARE(inactive.value("action").toString(), QStringLiteral("update"));
    QCOMPARE(inactive.value("active").toBool(), false);
    QCOMPARE(inactive.value("activeCount").toInt(), activeBefore);
    QTRY_COMPARE(titles(), QStringList());

    Model motive;
    QVERIFY(saveNew(motive, Model::Motive, "Motive fleet"));
    QCOMPARE(nextEvent().value("provider").toString(), QStringLiteral("Motive"));
    // The account's event has already arrived, so the menu has had its occasion to add a row. An
    // empty list means that it passed the Motive account over.
    QCOMPARE(titles(), QStringList());

    // Deleted by a direct request and not through the editor, and the event comes all the same. It
    // carries the last stored name, so a client can still say which account is gone.
    QCOMPARE(server->call("DELETE", "eld-providers/" + account.itemId(), {}, admin).status, 200);
    const QVariantMap deleted = nextEvent();
    QCOMPARE(deleted.value("action").toString(), QStringLiteral("delete"));
    QCOMPARE(deleted.value("id").toLongLong(), id);
    QCOMPARE(deleted.value("name").toString(), QStringLiteral("Nights"));
    remove(motive);
}

// The tracking application signs in with the stored login and password of an
// account made in the editor; the access data the menu fetches opens it.
void TestEldProviders::trackingApplicationTakesNewAccount()
{
    Model account;
    QVERIFY(loadAndSettle(account, "0"));
    account.setProvider(Model::ELD);
    account.setName("Tracking");
    account.setLoginName("tracking@northwind.example");
    account.setPassword("tr4ck-it");
    bool success = false;
    QVERIFY(saveAndWait(account, &success));
    QVERIFY(success);

    // The menu is told the id and the name only. Host, login and password in the finished signal
    // can therefore come only from the request that retrieveLoginInfo() makes.
    ConfigurationManager::instance().setServerValue(ConfigurationManager::ActiveEldProviders,
                                                    QVariantList{QVariantMap{{"id", account.itemId().toLongLong()},
                                                                             {"name", "Tracking"}}});
    EldMenuModel menu;
    QSignalSpy finished(&menu, &EldMenuModel::finished);
    menu.retrieveLoginInfo(0);
    QVERIFY(finished.wait(10000));
    // The values come in the order name, host, login, password. No host was typed, so this is the
    // address that the editor put in when it saved.
    QCOMPARE(finished.first(), (QList<QVariant>{"Tracking", roviloHost, "tracking@northwind.example", "tr4ck-it"}));

    // Posts the form as a browser would. The password is percent-encoded, since characters such as
    // an ampersand would otherwise end the field early.
    const auto signIn = [this](const QString &password) {
        return server->call("POST", "/client/trucks/login",
                            "login=tracking%40northwind.example&password=" + QUrl::toPercentEncoding(password),
                            {{"Content-Type", "application/x-www-form-urlencoded"}});
    };
    // An accepted sign-in is answered with a redirect. A wrong password gets a 200, so here that
    // status means the sign-in was not accepted.
    QCOMPARE(signIn("tr4ck-it").status, 302);
    QCOMPARE(signIn("wrong").status, 200);
    remove(account);
}

void TestEldProviders::demoAccountsSaveThroughTheEditor_data()
{
    QTest::addColumn<QString>("tenant");
    QTest::addColumn<QString>("account");
    const QString freight = QLatin1String(StandInServer::kFreightTenant);
    const QString logistics = QLatin1String(StandInServer::kLogisticsTenant);
    for (const char *name : {"Rovilo Fleet", "Rovilo Owner Operators", "Rovilo Trial", "Main fleet", "Owner operators",
                             "Old account"})
        QTest::newRow(name) << freight << name;
    for (const char *name : {"Rovilo Logistics", "Logistics fleet", "Leased operators", "Former account"})
        QTest::newRow(name) << logistics << name;
}

// The demo's accounts as ./run seeds them hold what their page asks for: a company
// of the tenant, a stored API key unless the account signs in at Motive, both
// matches (and the document match of a Motive account). Opened, switched on or
// off and saved, each is stored as the editor left it, and back again.
void TestEldProviders::demoAccountsSaveThroughTheEditor()
{
    QFETCH(QString, tenant);
    QFETCH(QString, account);
    // The demo server is shared by all rows of this test, so each row has to leave its account as
    // it was found.
    QVERIFY2(demoStandIn(demo).isRunning(), qPrintable(demo->errorString()));
    // The session from init() belongs to the other server. It is ended before one is opened on the
    // demo server, so the client deals with a single server at a time, and init() opens a new one
    // for the next test.
    session.reset();
    ClientSession demoSession(*demo);
    QVERIFY(demoSession.signIn(*demo, tenant));
    // The admin headers are of no use here: they come from the other server, and half of the rows
    // need a different tenant.
    const auto headers = StandInServer::sessionHeaders(
        demo->signIn(QLatin1String(StandInServer::kAdministrator), demo->demoPassword(), tenant));
    QString id;
    for (const QJsonValue &item :
         demo->call("GET", "eld-providers/list?limit=100&fields=id,name", {}, headers).object().value("items").toArray()) {
        if (item.toObject().value("name").toString() == account)
            id = QString::number(item.toObject().value("id").toInteger());
    }
    QVERIFY2(!id.isEmpty(), qPrintable(account));

    Model model;
    QVERIFY(loadAndSettle(model, id));
    QCOMPARE(model.name(), account);
    QVERIFY(!model.companyId().isEmpty());
    QVERIFY(!demo->call("GET", "eld-providers/" + id, {}, headers).object().value("companyName").toString().isEmpty());
    // Greater than None rules out both an account with no provider, 0, and one whose provider name
    // could not be read, -1.
    QVERIFY(model.provider() > Model::None);
    QVERIFY(model.provider() == Model::Motive || model.apiKeyStored());
    // At least 0 means that a choice is stored, since an absent or unknown one reads as -1.
    QVERIFY(model.matchDriverBy() >= 0 && model.matchTruckBy() >= 0);
    QVERIFY(model.provider() != Model::Motive || model.matchDocumentBy() >= 0);

    const bool active = model.active();
    // Saves the opposite state first and the original one last. The account is thus changed twice
    // and ends as it began.
    for (const bool wanted : {!active, active}) {
        model.setActive(wanted);
        bool success = false;
        QVERIFY(saveAndWait(model, &success));
        QVERIFY2(success, qPrintable(model.errorText()));
        const QJsonObject stored = demo->call("GET", "eld-providers/" + id, {}, headers).object();
        QCOMPARE(stored.value("active").toBool(), wanted);
        QCOMPARE(stored.value("name").toString(), account);
        // The editor never receives the API key and does not send one here, so the key must still
        // be stored after both saves.
        QVERIFY(stored.value("provider").toString() == "Motive" || stored.value("hasApiKey").toBool());
    }
}

// Creates the application object that fits the Qt modules linked in, whereas the guiless variant
// would give a QCoreApplication only. The moc file below is needed because the class is declared
// in this source file.
QTEST_MAIN(TestEldProviders)
#include "tst_eldproviders.moc"
