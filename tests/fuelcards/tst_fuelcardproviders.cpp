// The fuel-card provider connection editor against the stand-in over real HTTP:
// provider texts and pickers, the EFS (IMAP) row, the provider-subject coupling,
// defaults, the save body of every provider, the server's mailbox and sign-in
// address of a new connection, write-only passwords, the stand-in's refusals,
// and the Motive sign-in request, its conclusion and the sign-out.
#include "../network/networkfixture.h"
#include "editmodelwaits.h"
#include "gui/models/fuelcards/fuelcardsprovidersmodel.h"
#include "gui/models/pickers/comboboxlistmodel.h"
#include "pickerrows.h"
#include "temporaryhome.h"

#include "core/network/httpmanager.h"
#include "testwaits.h"

#include <QAbstractItemModelTester>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTest>
#include <QUrlQuery>

#include <memory>

namespace {

using Model = FuelCardsProvidersModel;

} // namespace

// One server runs for the whole class and keeps its connections from test to test, while each test
// and each data row gets a new client session, an empty journal and no scripts. Tests drive the
// model through that session, then check the server's side through direct calls with administrator
// headers, so a wrong model cannot vouch for itself. A test that changes a demo connection has to
// put it back, because later tests look up the same one.
class TestFuelCardProviders : public QObject
{
    Q_OBJECT

    std::unique_ptr<TemporaryHome> home;
    // Declared between the home and the session on purpose: members are destroyed in reverse
    // order, so the session goes before the server it was built on, and the home goes last.
    std::unique_ptr<StandInServer> server;
    std::unique_ptr<ClientSession> session;
    // Fetched once for the direct calls of the helpers and tests; the model's own requests use the
    // client session instead.
    QList<StandInServer::Header> admin;
    // Kept as decimal text because the model takes a company id as text; in a save body it goes as
    // a number.
    QString companyId;

    // The demo connection of a provider of the freight tenant.
    QString demoId(const QString &provider) const
    {
        // Reads at most 100 connections and returns the first with this provider. The argument is
        // the stored name, such as "TcsIMAP", not the shown text "TCS". When none matches the
        // result is an empty string, so a path built from it names no connection.
        const QJsonArray items = server->call("GET", "fuel-card-providers/list?limit=100&fields=id,provider", {}, admin)
                                     .object().value("items").toArray();
        for (const QJsonValue &item : items) {
            if (item.toObject().value("provider").toString() == provider)
                return QString::number(item.toObject().value("id").toInteger());
        }
        return {};
    }
    // Walks the whole journal and lets each match overwrite the one before, so the newest save
    // wins. Sign-in and sign-out requests are skipped because a sign-out is also a POST and would
    // otherwise pass for a save. With no match the result is an empty object.
    QJsonObject lastBody(const QByteArray &method) const
    {
        QJsonObject body;
        for (const QJsonValue &entry : server->journal("fuel-card-providers", method)) {
            const QString path = entry.toObject().value("path").toString();
            if (!path.endsWith("/login") && !path.endsWith("/logout"))
                body = StandInServer::bodyOf(entry);
        }
        return body;
    }
    // The requests for a connection's sign-in address (not the session's own sign-in).
    QJsonArray signInAsks() const
    {
        QJsonArray asks;
        for (const QJsonValue &entry : server->journal("fuel-card-providers/", "GET")) {
            // The suffix separates these requests from plain reads of a record, whose paths begin
            // the same way.
            if (entry.toObject().value("path").toString().endsWith("/login"))
                asks.append(entry);
        }
        return asks;
    }
    // Asks the server afresh on each call, so two results taken around a request show whether it
    // changed anything.
    QJsonObject stored(const QString &id) const
    {
        return server->call("GET", "fuel-card-providers/" + id, {}, admin).object();
    }
    // Takes a connection saved by a test off the shared server again. A model that is still new
    // has no stored id, so there is nothing to delete.
    void remove(const Model &model) const
    {
        if (!model.isNew())
            server->call("DELETE", "fuel-card-providers/" + model.itemId(), {}, admin);
    }

private slots:
    void initTestCase();
    void init();
    void cleanup();

    // Qt Test calls a _data slot to fill the table, then runs the slot of the same name once per
    // row, with init() and cleanup() around every row.
    void providerTexts_data();
    void providerTexts();
    void pickers();
    void defaultsAndClearData();
    void subjectFollowsProvider();
    void efsImapRow();
    void saveBodies_data();
    void saveBodies();
    void newRecordTakesReply();
    void passwordIsWriteOnly();
    void badRecordValues();
    void standInRefusals_data();
    void standInRefusals();
    void rightsOfTheStandIn();

    void authorize_data();
    void authorize();
    void authorizeRefusedConnection();
    void login_data();
    void login();
    void signInThroughStandIn();
    void logoutFailureKeepsSignedIn_data();
    void logoutFailureKeepsSignedIn();
};

// The order matters: the client is prepared for a running server, and the administrator headers
// come from it before the first direct call. When a check fails here, Qt Test runs none of the
// tests.
void TestFuelCardProviders::initTestCase()
{
    home = std::make_unique<TemporaryHome>();
    server = std::make_unique<StandInServer>();
    QVERIFY2(server->isRunning(), qPrintable(server->errorString()));
    prepareClientFor(*server);
    admin = administratorHeaders(*server);
    const QJsonArray companies = server->call("GET", "companies/list?fields=id", {}, admin).object().value("items").toArray();
    // Must come before first(), which may not be called on an empty array.
    QVERIFY(!companies.isEmpty());
    companyId = QString::number(companies.first().toObject().value("id").toInteger());
}

// Scripts are cleared before the sign-in, so an answer left unused by the previous test cannot
// reach this one. The journal is cleared before it too, which means the session's own sign-in may
// stand in the journal a test reads.
void TestFuelCardProviders::init()
{
    server->clearScripts();
    server->clearJournal();
    session = std::make_unique<ClientSession>(*server);
    QVERIFY(session->signIn(*server));
}

// Runs after a failed test as well, so the old session is gone before init() builds the next one.
void TestFuelCardProviders::cleanup()
{
    session.reset();
}

void TestFuelCardProviders::providerTexts_data()
{
    QTest::addColumn<int>("provider");
    QTest::addColumn<QString>("text");
    // The position in this list is the provider's number, so the order must follow the
    // enumeration: index 3 gives "EFS (SOAP)" and index 10 gives "Motive". Number 0 has a single
    // space as its text, not an empty string.
    const QStringList texts{" ", "Comdata", "Compass", "EFS (SOAP)", "EFS (IMAP)", "Fleet One", "TCS",
                            "QuikQ", "LOVEs", "Pilot Flying J", "Motive", "Relay"};
    for (int provider = 0; provider < texts.size(); ++provider)
        QTest::addRow("%d", provider) << provider << texts.at(provider);
    // 12 is one past the last provider, and -1 is what a record with an unknown provider name
    // reads as. Both give an empty text, unlike the space of 0.
    QTest::newRow("12") << 12 << "";
    QTest::newRow("-1") << -1 << "";
}

void TestFuelCardProviders::providerTexts()
{
    QFETCH(int, provider);
    QFETCH(QString, text);
    QCOMPARE(fuelCardsProviderText(Model::Provider(provider)), text);
}

void TestFuelCardProviders::pickers()
{
    Model model;
    // The tester checks the list's structure now and again whenever the list signals a change.
    // Declared after the model, it is destroyed first and never watches a deleted list.
    QAbstractItemModelTester tester(model.providerModel());
    // Numbers 4, 5 and 8 have a text but no row here: EFS (IMAP), Fleet One and LOVEs cannot be
    // picked for a fresh model. Row and number therefore differ, as with TCS, which is the fifth
    // row but has the value 6.
    QCOMPARE(rowsOf(*model.providerModel()),
             (QStringList{" =0", "Comdata=1", "Compass=2", "EFS (SOAP)=3", "TCS=6", "QuikQ=7", "Pilot Flying J=9",
                          "Motive=10", "Relay=11"}));
    QCOMPARE(rowsOf(*model.encryptionModel()), (QStringList{" =", "SSL=ssl", "TLS=tls"}));
    QCOMPARE(rowsOf(*model.typeModel()), (QStringList{"Default=0", "Custom=1"}));
    // As children of the editor model, the pickers are deleted together with it.
    QCOMPARE(model.providerModel()->parent(), &model);
    QCOMPARE(model.encryptionModel()->parent(), &model);
    QCOMPARE(model.typeModel()->parent(), &model);
}

// A fresh model has no start date; a load's clearData gives today. The sign-in
// flags are the sign-in's: clearData leaves them.
void TestFuelCardProviders::defaultsAndClearData()
{
    Model model;
    QCOMPARE(model.subject(), QString());
    QCOMPARE(model.port(), 993u);
    QCOMPARE(model.encryption(), QStringLiteral("ssl"));
    QVERIFY(model.active());
    QVERIFY(!model.testEnv());
    QCOMPARE(model.type(), Model::Default);
    QCOMPARE(model.provider(), Model::None);
    QVERIFY(!model.startDate().isValid());
    QVERIFY(model.connectButtonEnabled());
    QVERIFY(!model.processing());
    QCOMPARE(model.motiveLoginUrl(), QString());

    // Values are moved away from their defaults first; otherwise a field that clearData forgot
    // would still look right after the load.
    model.setPort(110);
    model.setEncryption("tls");
    model.setActive(false);
    model.setTestEnv(true);
    model.setType(Model::Custom);
    model.setName("Old");
    model.setLoginName("old");
    model.setPassword("old-secret");
    model.setHost("mail.example");
    model.setCompanyId("7");
    model.setLoggedIn(true);
    model.setConnectButtonEnabled(false);
    model.setProcessing(true);
    // Loading the id "0" opens a new record, which takes the model through clearData.
    QVERIFY(loadAndSettle(model, "0"));
    QVERIFY(model.isNew());
    QCOMPARE(model.startDate(), QDate::currentDate());
    QCOMPARE(model.port(), 993u);
    QCOMPARE(model.encryption(), QStringLiteral("ssl"));
    QVERIFY(model.active());
    QVERIFY(!model.testEnv());
    QCOMPARE(model.type(), Model::Default);
    for (const QString &text : {model.name(), model.loginName(), model.password(), model.host(), model.companyId()})
        QCOMPARE(text, QString());
    // These three still hold what was set before the load. The button and processing flags differ
    // from their starting values, so a reset to the defaults would show here.
    QVERIFY(model.loggedIn());
    QVERIFY(!model.connectButtonEnabled());
    QVERIFY(model.processing());
}

// Any change of provider empties the subject, from the page or by clearData; a
// loaded record keeps its own subject although its provider differs.
void TestFuelCardProviders::subjectFollowsProvider()
{
    Model model;
    QSignalSpy subject(&model, &Model::subjectChanged);
    model.setProvider(Model::EfsSOAP);
    // The provider changed, but the subject was already empty, so emptying it signals nothing.
    QCOMPARE(subject.size(), 0);
    model.setSubject("POLICY-7");
    QCOMPARE(subject.size(), 1);
    // Setting the provider it already has is no change, so the subject must survive.
    model.setProvider(Model::EfsSOAP);
    QCOMPARE(model.subject(), QStringLiteral("POLICY-7"));
    model.setProvider(Model::Relay);
    QCOMPARE(model.subject(), QString());
    // One signal came from setting "POLICY-7" and one from emptying it on the change to Relay.
    QCOMPARE(subject.size(), 2);
    model.setSubject("R-1");
    QVERIFY(loadAndSettle(model, "0"));
    // The new record takes the provider from Relay back to None, and that change empties "R-1".
    QCOMPARE(model.subject(), QString());

    server->script("GET", "fuel-card-providers/77",
                   {answer(200, QJsonObject{{"id", 77}, {"provider", "EfsSOAP"}, {"subject", "POLICY-9"}})});
    // Makes the held provider differ from the one in the record. Filling in the record then
    // changes the provider, and "POLICY-9" is kept only if the subject is not emptied after it was
    // read.
    model.setProvider(Model::Relay);
    QVERIFY(loadAndSettle(model, "77"));
    QCOMPARE(model.provider(), Model::EfsSOAP);
    QCOMPARE(model.subject(), QStringLiteral("POLICY-9"));
}

// The EFS (IMAP) row exists only while a stored EFS (IMAP) connection is open,
// which is then read-only; twice loaded, it is there once.
void TestFuelCardProviders::efsImapRow()
{
    const QJsonObject imap{{"id", 78}, {"provider", "EfsIMAP"}, {"name", "EFS mail"}, {"type", "Custom"},
                           {"host", "imap.efs.example"}, {"port", 143}, {"encryption", "tls"}};
    // Two answers, one for each of the two loads of this id.
    server->script("GET", "fuel-card-providers/78", {answer(200, imap), answer(200, imap)});
    Model model;
    // Watches the list while the row comes and goes, so a row added or removed without the proper
    // model signals is caught.
    QAbstractItemModelTester tester(model.providerModel());
    QVERIFY(loadAndSettle(model, "78"));
    QCOMPARE(model.provider(), Model::EfsIMAP);
    QVERIFY(model.readOnly());
    QVERIFY(loadAndSettle(model, "78"));
    // The second load must neither add a second row nor lose the first; the row stands at the end
    // of the list, after the providers that can be picked.
    QCOMPARE(rowsOf(*model.providerModel()).count("EFS (IMAP)=4"), 1);
    QCOMPARE(rowsOf(*model.providerModel()).last(), QStringLiteral("EFS (IMAP)=4"));
    // 143 and "tls" are the record's values; the defaults would be 993 and "ssl".
    QCOMPARE(model.port(), 143u);
    QCOMPARE(model.encryption(), QStringLiteral("tls"));
    // Opening a connection of another provider in the same model has to take both the extra row
    // and the read-only state away.
    QVERIFY(loadAndSettle(model, demoId("Comdata")));
    QVERIFY(!rowsOf(*model.providerModel()).contains("EFS (IMAP)=4"));
    QVERIFY(!model.readOnly());
}

// The keys of a save by provider and type; hidden values go as held, a password
// only when one was typed.
void TestFuelCardProviders::saveBodies_data()
{
    QTest::addColumn<int>("provider");
    QTest::addColumn<int>("type");
    QTest::addColumn<QStringList>("keys");
    const QStringList credentials{"login", "password"};
    const QStringList mail{"subject", "host", "port", "encryption"};
    // For these providers the subject and the mail server settings are held by the model but not
    // sent.
    for (const Model::Provider provider : {Model::None, Model::Comdata, Model::Compass, Model::FleetOne, Model::LOVEs,
                                           Model::Motive})
        QTest::addRow("%s", QMetaEnum::fromType<Model::Provider>().valueToKey(provider))
            << int(provider) << int(Model::Default) << credentials;
    QTest::newRow("EfsSOAP") << int(Model::EfsSOAP) << int(Model::Default)
                             << credentials + QStringList{"testEnv", "subject"};
    // Relay is the one provider in this table whose body has a password but no login.
    QTest::newRow("Relay") << int(Model::Relay) << int(Model::Default) << QStringList{"password", "testEnv", "subject"};
    // EFS (IMAP) sends the same keys for both types and never the type itself.
    QTest::newRow("EfsIMAP, Custom") << int(Model::EfsIMAP) << int(Model::Custom) << credentials + mail;
    QTest::newRow("EfsIMAP, Default") << int(Model::EfsIMAP) << int(Model::Default) << credentials + mail;
    // For these three the type decides: Custom sends the typed login and password, Default leaves
    // both out, and the type goes along either way. The mail settings are sent in both cases, even
    // those the page hides.
    for (const Model::Provider provider : {Model::TcsIMAP, Model::QuikqIMAP, Model::PilotFlyJ}) {
        const char *key = QMetaEnum::fromType<Model::Provider>().valueToKey(provider);
        QTest::addRow("%s, Custom", key) << int(provider) << int(Model::Custom) << credentials + mail + QStringList{"type"};
        QTest::addRow("%s, Default", key) << int(provider) << int(Model::Default) << mail + QStringList{"type"};
    }
}

void TestFuelCardProviders::saveBodies()
{
    QFETCH(int, provider);
    QFETCH(int, type);
    QFETCH(QStringList, keys);
    Model model;
    QVERIFY(loadAndSettle(model, "0"));
    model.setProvider(Model::Provider(provider));
    model.setType(Model::Type(type));
    model.setName("Fuel connection");
    model.setCompanyId(companyId);
    model.setStartDate(QDate(2026, 12, 1));
    // Has to follow setProvider(), since a change of provider empties the subject.
    model.setSubject("Daily");
    // Typed for every row, so a body without a password shows that the provider and type leave it
    // out, not that there was none to send.
    model.setPassword("Typed-Secret-1");
    bool success = false;
    QVERIFY(saveAndWait(model, &success));
    QVERIFY2(success, qPrintable(model.errorText()));
    QJsonObject body = lastBody("POST");
    // The provider goes as the name of its enumerator, such as "EfsSOAP", not as its number or its
    // shown text.
    QCOMPARE(body.value("provider").toString(),
             QString::fromLatin1(QMetaEnum::fromType<Model::Provider>().valueToKey(provider)));
    QCOMPARE(body.value("companyId").toInteger(), companyId.toLongLong());
    QCOMPARE(body.value("startDate").toString(), QStringLiteral("2026-12-01"));
    QCOMPARE(body.value("active"), QJsonValue(true));
    QCOMPARE(body.value("name").toString(), QStringLiteral("Fuel connection"));
    // These five go with every provider and were checked just above. Without them only the keys
    // that vary are left; for Relay these are password, subject and testEnv.
    for (const char *base : {"active", "name", "provider", "companyId", "startDate"})
        body.remove(QLatin1String(base));
    QStringList sent = body.keys();
    sent.sort();
    // The table lists its keys in reading order, so both sides are sorted before they are
    // compared.
    keys.sort();
    QCOMPARE(sent, keys);
    // What the page hides goes as held.
    if (body.contains("port")) {
        // The test never sets these, so they are the defaults the new record was given.
        QCOMPARE(body.value("port"), QJsonValue(993));
        QCOMPARE(body.value("encryption").toString(), QStringLiteral("ssl"));
    }
    // No login was typed, yet the key is sent with an empty text.
    if (body.contains("login"))
        QCOMPARE(body.value("login").toString(), QString());
    if (body.contains("type"))
        QCOMPARE(body.value("type").toString(), type == Model::Custom ? QStringLiteral("Custom") : QStringLiteral("Default"));
    // Saved without typing again, the stored password stays and is not sent.
    if (body.contains("password")) {
        QVERIFY(model.password().isEmpty());
        QVERIFY(model.passwordStored());
        // The first save gave the record an id, so this one is a PUT. Its body has no password key
        // at all, and the server must take that as no change and not as a wish to clear the
        // password.
        QVERIFY(saveAndWait(model, &success));
        QVERIFY(success);
        QVERIFY(!lastBody("PUT").contains("password"));
        QCOMPARE(stored(model.itemId()).value("hasPassword"), QJsonValue(true));
    }
    remove(model);
}

// A POST's reply fills the new record (its id, the server's mailbox, the sign-in
// address); a PUT's reply is not read back.
void TestFuelCardProviders::newRecordTakesReply()
{
    Model model;
    QVERIFY(loadAndSettle(model, "0"));
    // The type stays Default, so the POST carries no login; whatever loginName() holds after the
    // save can only have come from the reply.
    model.setProvider(Model::TcsIMAP);
    model.setName("TCS mail");
    model.setCompanyId(companyId);
    bool success = false;
    QVERIFY(saveAndWait(model, &success));
    QVERIFY2(success, qPrintable(model.errorText()));
    QVERIFY(!model.isNew());
    QVERIFY2(QRegularExpression("^tcs-[0-9a-f]{10}@fuelcards\\.velquor\\.example$").match(model.loginName()).hasMatch(),
             qPrintable(model.loginName()));
    QCOMPARE(stored(model.itemId()).value("login").toString(), model.loginName());
    // The address is built from the server's base address and the new id, and it is set for a
    // provider other than Motive too.
    QCOMPARE(model.motiveLoginUrl(), server->baseUrl() + "fuel-card-providers/" + model.itemId() + "/login");
    // The generated mailbox stays with later saves, which send no login.
    const QString mailbox = model.loginName();
    // The scripted reply names the connection differently on purpose: had the model read it back,
    // the name would no longer be "TCS mail 2".
    server->script("PUT", "fuel-card-providers/" + model.itemId(),
                   {answer(200, QJsonObject{{"id", model.itemId().toInt()}, {"name", "Changed by the server"}})});
    model.setName("TCS mail 2");
    QVERIFY(saveAndWait(model, &success));
    QVERIFY(success);
    QCOMPARE(model.name(), QStringLiteral("TCS mail 2"));
    QCOMPARE(model.loginName(), mailbox);
    remove(model);

    // The reply's id and login, whatever they are, make the record stored.
    server->script("POST", "fuel-card-providers",
                   {answer(200, QJsonObject{{"id", 57}, {"provider", "PilotFlyJ"}, {"login", "pfj-57@mail.example"}})});
    Model scripted;
    QVERIFY(loadAndSettle(scripted, "0"));
    scripted.setProvider(Model::PilotFlyJ);
    scripted.setSubject("Pilot mails");
    QVERIFY(saveAndWait(scripted, &success));
    QVERIFY(success);
    // The reply's id is a number and becomes text in the model, where it also completes the
    // sign-in address.
    QCOMPARE(scripted.itemId(), QStringLiteral("57"));
    QCOMPARE(scripted.loginName(), QStringLiteral("pfj-57@mail.example"));
    QCOMPARE(scripted.motiveLoginUrl(), server->baseUrl() + "fuel-card-providers/57/login");
}

// The stand-in never answers a password: the demo Comdata connection shows an
// empty field and "stored"; a new one typed replaces it and is not shown again.
void TestFuelCardProviders::passwordIsWriteOnly()
{
    const QString id = demoId("Comdata");
    QVERIFY(!id.isEmpty());
    const StandInServer::Reply record = server->call("GET", "fuel-card-providers/" + id, {}, admin);
    QVERIFY(!record.object().contains("password"));
    QCOMPARE(record.object().value("hasPassword"), QJsonValue(true));
    const StandInServer::Reply list =
        server->call("GET", "fuel-card-providers/list?fields=id,name,password,hasPassword", {}, admin);
    // value() gives Undefined for a missing key, and isNull() is false for that. So every listed
    // item must carry the password as an explicit null, even though the request asks for it by
    // name.
    for (const QJsonValue &item : list.object().value("items").toArray())
        QVERIFY2(item.toObject().value("password").isNull(), list.body.constData());
    Model model;
    QVERIFY(loadAndSettle(model, id));
    QCOMPARE(model.password(), QString());
    QVERIFY(model.passwordStored());
    model.setPassword("Replaced-Secret-9");
    bool success = false;
    QVERIFY(saveAndWait(model, &success));
    QVERIFY2(success, qPrintable(model.errorText()));
    QCOMPARE(lastBody("PUT").value("password").toString(), QStringLiteral("Replaced-Secret-9"));
    // A successful save empties the field again, so the next save does not send the same password
    // once more.
    QCOMPARE(model.password(), QString());
    QVERIFY(model.passwordStored());
    StandInServer::Reply exported = server->call("GET", "fuel-card-providers/list/export/csv", {}, admin);
    // The export may answer with a job instead of the file; the job's result is then fetched, so
    // the checks below read the file itself.
    if (exported.object().contains("jobId"))
        exported = server->jobResult(exported.object(), admin);
    // Shows that the export really lists this connection; an empty file would pass the search for
    // the password just as well.
    QVERIFY(exported.body.contains("Comdata fleet cards"));
    for (const QByteArray &text : {exported.body, server->log().toUtf8(),
                                   server->call("GET", "fuel-card-providers/" + id, {}, admin).body})
        QVERIFY(!text.contains("Replaced-Secret-9"));
}

// Values that name nothing read as -1 or nothing and are written back as read.
void TestFuelCardProviders::badRecordValues()
{
    // "efsSOAP" and "custom" differ from the known names only in case, which is enough to make
    // them unknown.
    server->script("GET", "fuel-card-providers/79",
                   {answer(200, QJsonObject{{"id", 79}, {"provider", "efsSOAP"}, {"type", "custom"}, {"port", "abc"},
                                            {"startDate", "yesterday"}, {"companyId", "x"}, {"subject", "Kept"}})});
    Model model;
    QVERIFY(loadAndSettle(model, "79"));
    QCOMPARE(model.errorText(), QString());
    QCOMPARE(int(model.provider()), -1);
    QCOMPARE(int(model.type()), -1);
    // An unreadable port becomes 0 and not the default 993, so it does not pass for a real
    // setting.
    QCOMPARE(model.port(), 0u);
    QVERIFY(!model.startDate().isValid());
    QCOMPARE(model.companyId(), QString());
    QCOMPARE(model.subject(), QStringLiteral("Kept"));
    // -1 matches no row, so the picker has nothing to select.
    QCOMPARE(model.providerModel()->indexOfValue(int(model.provider())), -1);
    server->script("PUT", "fuel-card-providers/79", {answer(200, QJsonObject{{"id", 79}})});
    bool success = false;
    QVERIFY(saveAndWait(model, &success));
    const QJsonObject body = lastBody("PUT");
    // The model holds -1 but still sends the name it read, so saving another field does not
    // overwrite a provider name it does not know.
    QCOMPARE(body.value("provider").toString(), QStringLiteral("efsSOAP"));
    // An unreadable date and company are sent as explicit nulls, not left out: isNull() would be
    // false for a missing key.
    QVERIFY(body.value("startDate").isNull());
    QVERIFY(body.value("companyId").isNull());
}

void TestFuelCardProviders::standInRefusals_data()
{
    QTest::addColumn<QJsonObject>("change");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("message");
    const QString port = "The port must be a whole number from 1 to 65535.";
    QTest::newRow("port 70000") << QJsonObject{{"port", 70000}} << 400 << port;
    QTest::newRow("port 0") << QJsonObject{{"port", 0}} << 400 << port;
    QTest::newRow("port abc") << QJsonObject{{"port", "abc"}} << 400 << port;
    QTest::newRow("port 99.5") << QJsonObject{{"port", 99.5}} << 400 << port;
    QTest::newRow("test environment") << QJsonObject{{"testEnv", true}} << 403
                                      << "Only the service's staff may change \"testEnv\".";
    // The highest allowed port is accepted, which together with the refused 0, 70000 and 99.5
    // marks the limits of the rule.
    QTest::newRow("port 65535") << QJsonObject{{"port", 65535}} << 200 << "";
    // Sending the key is not what gets refused: a value equal to the stored one passes for an
    // administrator too.
    QTest::newRow("test environment unchanged") << QJsonObject{{"testEnv", false}} << 200 << "";
}

// What the stand-in refuses reaches the editor as its error text; nothing is stored.
void TestFuelCardProviders::standInRefusals()
{
    QFETCH(QJsonObject, change);
    QFETCH(int, status);
    QFETCH(QString, message);
    const QString id = demoId("TcsIMAP");
    const QJsonObject before = stored(id);
    const StandInServer::Reply reply = server->callJson("PUT", "fuel-card-providers/" + id, change, admin);
    QCOMPARE(reply.status, status);
    if (status != 200) {
        QCOMPARE(reply.object().value("message").toString(), message);
        // Compares the whole record, so a refusal that stored part of the change would be noticed.
        QCOMPARE(stored(id), before);
    }
    // The editor shows the same refusal.
    if (QByteArray(QTest::currentDataTag()) == "port 70000") {
        Model model;
        QVERIFY(loadAndSettle(model, id));
        model.setPort(uint(change.value("port").toDouble()));
        // Starts as true, so a save that never reports its outcome cannot pass for a refusal.
        bool success = true;
        QVERIFY(saveAndWait(model, &success));
        QVERIFY(!success);
        QCOMPARE(model.errorText(), message);
    }
    // The row with port 65535 is stored, so the port is put back for the rows and tests that use
    // this connection afterwards.
    server->callJson("PUT", "fuel-card-providers/" + id, {{"port", 993}}, admin);
}

// Only administrators keep, sign in and sign out connections; the service's
// staff alone switches the test environment.
void TestFuelCardProviders::rightsOfTheStandIn()
{
    const QString motive = demoId("Motive");
    const QList<StandInServer::Header> dispatcher = StandInServer::sessionHeaders(server->signIn(
        QLatin1String(StandInServer::kDispatcher), server->demoPassword(), QLatin1String(StandInServer::kFreightTenant)));
    // Without a real session the 403s below would say nothing about a dispatcher's rights.
    QVERIFY(!dispatcher.isEmpty());
    QCOMPARE(server->callJson("PUT", "fuel-card-providers/" + motive, {{"name", "Mine"}}, dispatcher).status, 403);
    QCOMPARE(server->callJson("POST", "fuel-card-providers", {{"name", "Mine"}, {"provider", "Comdata"}}, dispatcher)
                 .status, 403);
    QCOMPARE(server->call("GET", "fuel-card-providers/" + motive + "/login", {}, dispatcher).status, 403);
    QCOMPARE(server->call("POST", "fuel-card-providers/" + motive + "/logout", "{}", dispatcher).status, 403);
    // Only a Motive connection signs in at Motive.
    QCOMPARE(server->call("GET", "fuel-card-providers/" + demoId("Comdata") + "/login", {}, admin).status, 400);
    QCOMPARE(server->call("GET", "fuel-card-providers/999999/login", {}, admin).status, 404);

    // An extra user in the same tenant with the staff mark, because the administrator used
    // elsewhere is refused a change of testEnv.
    server->saveUser({{"email", "operator@velquor.example"}, {"password", server->demoPassword()}, {"staff", true},
                      {"tenants", QJsonArray{QJsonObject{{"id", StandInServer::kFreightTenant}, {"userType", 4}}}}});
    const QList<StandInServer::Header> staff = StandInServer::sessionHeaders(
        server->signIn("operator@velquor.example", server->demoPassword(), QLatin1String(StandInServer::kFreightTenant)));
    const QString comdata = demoId("Comdata");
    QCOMPARE(server->callJson("PUT", "fuel-card-providers/" + comdata, {{"testEnv", true}}, staff).status, 200);
    QCOMPARE(stored(comdata).value("testEnv"), QJsonValue(true));
    // Switched back so that later tests find the Comdata connection as it was.
    QCOMPARE(server->callJson("PUT", "fuel-card-providers/" + comdata, {{"testEnv", false}}, staff).status, 200);
}

// Only a 302 with an absolute address counts, and it is never followed.
void TestFuelCardProviders::authorize_data()
{
    QTest::addColumn<QJsonObject>("scripted");
    QTest::addColumn<bool>("success");
    // An empty object means that nothing is scripted and the server gives its own answer.
    QTest::newRow("stand-in 302") << QJsonObject() << true;
    QTest::newRow("200") << answer(200, QJsonObject{}) << false;
    // The address is absolute here, so the row fails on the status alone.
    QTest::newRow("301") << answer(301, QJsonValue::Undefined, {{"Location", "http://127.0.0.1:9/x"}}) << false;
    QTest::newRow("401") << answer(401) << false;
    QTest::newRow("302 without Location") << answer(302) << false;
    QTest::newRow("302 relative") << answer(302, QJsonValue::Undefined, {{"Location", "/motive/authorize"}}) << false;
    // This looks like a host, but without a scheme the whole text is parsed as a relative path.
    QTest::newRow("302 without scheme") << answer(302, QJsonValue::Undefined, {{"Location", "127.0.0.1/motive/authorize"}})
                                        << false;
    QTest::newRow("connection closed") << QJsonObject{{"drop", true}} << false;
    // "comdata" and "new" are switches for the test function and not part of an answer; it takes
    // them out before anything is scripted.
    QTest::newRow("not a Motive connection") << QJsonObject{{"comdata", true}} << false;
    QTest::newRow("never saved") << QJsonObject{{"new", true}} << false;
}

void TestFuelCardProviders::authorize()
{
    QFETCH(QJsonObject, scripted);
    QFETCH(bool, success);
    // take() also removes the switch. For the Comdata row {"comdata": true} becomes {}, so no
    // script is set and the server itself refuses the connection.
    const bool comdata = scripted.take("comdata").toBool();
    const bool unsaved = scripted.take("new").toBool();
    const QString id = demoId(comdata ? "Comdata" : "Motive");
    Model model;
    QVERIFY(loadAndSettle(model, unsaved ? "0" : id));
    // Qt's transport sends a request again when the connection closed before any
    // answer: every attempt is dropped.
    const bool dropped = scripted.value("drop").toBool();
    if (!scripted.isEmpty())
        server->script("GET", "fuel-card-providers/" + id + "/login", {scripted}, dropped);
    // Both flags are set as during a running sign-in, so that a failure must visibly reset them
    // and a success must visibly leave them alone.
    model.setConnectButtonEnabled(false);
    model.setProcessing(true);
    QSignalSpy authorized(&model, &Model::motiveUrlAuthorized);
    QSignalSpy errors(&model, &EditModel::error);
    model.authorizeMotiveRedirect();
    // wait() returns true only for a signal that arrives while it waits. The result must therefore
    // come after authorizeMotiveRedirect() has returned, even for a connection never saved, for
    // which no request is sent.
    QVERIFY(authorized.wait(10000));
    QCOMPARE(authorized.size(), 1);
    QCOMPARE(authorized.first().at(0).toBool(), success);
    // A connection without an id asks nothing, a dropped request may be repeated by the transport,
    // and every other row asks exactly once.
    if (unsaved)
        QVERIFY(signInAsks().isEmpty());
    else if (dropped)
        QVERIFY(!signInAsks().isEmpty());
    else
        QCOMPARE(signInAsks().size(), 1);
    if (success) {
        const QString url = authorized.first().at(1).toString();
        QVERIFY2(url.startsWith(server->host() + "/motive/authorize?state="), qPrintable(url));
        // The sign-in goes on in the page after this, so the model stays busy and the button stays
        // off until login() reads the outcome.
        QVERIFY(model.processing());
        QVERIFY(!model.connectButtonEnabled());
        QVERIFY(errors.isEmpty());
        // The page at the Location is the web view's to fetch.
        QVERIFY(server->journal("motive/authorize").isEmpty());
    } else {
        QCOMPARE(authorized.first().at(1).toString(), QString());
        QVERIFY(!model.processing());
        QVERIFY(model.connectButtonEnabled());
        QCOMPARE(errors.size(), 1);
        QCOMPARE(errors.first().at(0).toString(), QStringLiteral("Could not load login page!"));
        QCOMPARE(errors.first().at(1).value<EditModel::MessageSize>(), EditModel::TextNormal);
    }
    // The bearer token went with the request, and nothing but the API was asked.
    const QJsonArray asked = signInAsks();
    if (!asked.isEmpty())
        QVERIFY(headerOf(asked.first(), "Authorization").startsWith("Bearer "));
}

// Nothing listens at the sign-in address: a failure like any other.
void TestFuelCardProviders::authorizeRefusedConnection()
{
    // The system picks a free port for the probe; once the probe is closed, a connection to that
    // port is refused.
    QTcpServer probe;
    QVERIFY(probe.listen(QHostAddress::LocalHost));
    const QString closed = QStringLiteral("http://127.0.0.1:%1").arg(probe.serverPort());
    probe.close();
    const QString id = demoId("Motive");
    // The record's reply is held back while the client's server address changes,
    // so its sign-in address names the closed port.
    server->script("GET", "fuel-card-providers/" + id, {QJsonObject{{"pass", true}, {"delayMs", 300}}});
    HttpManager *http = HttpManager::instance();
    const QString host = http->host();
    Model model;
    QSignalSpy loaded(&model, &EditModel::loaded);
    model.load(id);
    // The request for the record has already been issued to the real server; only the sign-in
    // address, built when the reply arrives, uses the new host.
    http->setHost(closed);
    const bool filled = loaded.wait(10000);
    // Put back before the check, because a failing QVERIFY leaves the function at once and the
    // manager is shared with all later tests.
    http->setHost(host);
    QVERIFY(filled);
    QVERIFY(model.motiveLoginUrl().startsWith(closed));
    model.setProcessing(true);
    QSignalSpy authorized(&model, &Model::motiveUrlAuthorized);
    QSignalSpy errors(&model, &EditModel::error);
    model.authorizeMotiveRedirect();
    QVERIFY(authorized.wait(10000));
    QVERIFY(!authorized.first().at(0).toBool());
    QVERIFY(!model.processing());
    QCOMPARE(errors.size(), 1);
    QCOMPARE(errors.first().at(0).toString(), QStringLiteral("Could not load login page!"));
    // The request went to the closed port, so the server's journal shows none.
    QVERIFY(signInAsks().isEmpty());
}

void TestFuelCardProviders::login_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<bool>("loggedIn");
    // Addresses on the service's own outcome page (the server's address goes before them).
    QTest::newRow("connected") << "/integrations?connected=1" << true;
    QTest::newRow("refused") << "/integrations?connected=0" << false;
    // Only the value 1 counts as connected; the name alone is not enough, and the next row shows
    // that the name must match in case.
    QTest::newRow("no value") << "/integrations?connected" << false;
    QTest::newRow("other case") << "/integrations?Connected=1" << false;
}

void TestFuelCardProviders::login()
{
    QFETCH(QString, url);
    QFETCH(bool, loggedIn);
    Model model;
    model.setProcessing(true);
    model.setConnectButtonEnabled(false);
    QSignalSpy errors(&model, &EditModel::error);
    QSignalSpy changed(&model, &EditModel::dataChanged);
    // Removing the path leaves the scheme, host and port of the API address, to which the row's
    // path and query are appended.
    model.login(HttpManager::instance()->apiBase().adjusted(QUrl::RemovePath).toString() + url);
    QCOMPARE(model.loggedIn(), loggedIn);
    // login() works without an event loop: it reads the address it is given, and the signals and
    // flags can be checked right after the call, for both outcomes.
    QVERIFY(!changed.isEmpty());
    QVERIFY(!model.processing());
    QVERIFY(model.connectButtonEnabled());
    QCOMPARE(errors.size(), loggedIn ? 0 : 1);
    if (!loggedIn)
        QCOMPARE(errors.first().at(0).toString(), QStringLiteral("Failed to connect. Please try again."));
}

// The whole sign-in through the stand-in's Motive page: Deny, then Allow, then the sign-out.
void TestFuelCardProviders::signInThroughStandIn()
{
    const QString id = demoId("Motive");
    Model model;
    QVERIFY(loadAndSettle(model, id));
    QVERIFY(!model.loggedIn());
    // Each call asks for a new sign-in page, so Deny and Allow are each tried with a request of
    // their own. A failure or timeout gives an empty address.
    const auto pageOfSignIn = [&]() {
        QSignalSpy authorized(&model, &Model::motiveUrlAuthorized);
        model.authorizeMotiveRedirect();
        return authorized.wait(10000) ? QUrl(authorized.first().at(1).toString()) : QUrl();
    };
    // Finds the button's link in the page's HTML by its id and turns "&amp;" back into "&",
    // without which the parameters after the first would be misnamed.
    const auto linkOf = [&](const QUrl &page, const char *button) {
        const StandInServer::Reply html = server->call("GET", page.path() + "?" + page.query());
        const QRegularExpression link(QStringLiteral("id=\"%1\" href=\"([^\"]+)\"").arg(QLatin1String(button)));
        return QUrl(link.match(QString::fromUtf8(html.body)).captured(1).replace("&amp;", "&"));
    };
    // Plays the browser for one step: it calls the link and returns where the redirect points,
    // without fetching that page. Any status but 302 gives an empty string, which the endsWith()
    // checks then reject.
    const auto follow = [&](const QUrl &href) {
        const StandInServer::Reply callback = server->call("GET", href.path() + "?" + href.query());
        // Read as a browser addresses the server: with its port.
        const QUrl end(QString::fromUtf8(callback.header("Location")));
        const QString origin = HttpManager::instance()->apiBase().adjusted(QUrl::RemovePath).toString();
        return callback.status == 302 ? origin + end.path() + "?" + end.query() : QString();
    };

    const QString denied = follow(linkOf(pageOfSignIn(), "deny"));
    QVERIFY2(denied.endsWith("/integrations?connected=0"), qPrintable(denied));
    model.login(denied);
    QVERIFY(!model.loggedIn());

    const QUrl page = pageOfSignIn();
    QVERIFY(page.isValid());
    const QUrl allow = linkOf(page, "allow");
    QVERIFY(allow.path().endsWith("/motive/callback"));
    // A Motive state is no QuickBooks one: that callback signs nothing in.
    QUrl elsewhere = allow;
    // Sends the unused state to the other callback first. The Allow that follows still succeeds,
    // so the wrong callback does not use the state up.
    elsewhere.setPath(allow.path().replace("/motive/", "/quickbooks/"));
    QVERIFY(follow(elsewhere).endsWith("connected=0"));
    QCOMPARE(stored(id).value("loggedIn"), QJsonValue(false));
    const QString allowed = follow(allow);
    QVERIFY2(allowed.endsWith("/integrations?connected=1"), qPrintable(allowed));
    model.login(allowed);
    QVERIFY(model.loggedIn());
    // login() changes only the model; these two reads show that the callback itself signed the
    // connection in on the server.
    QCOMPARE(stored(id).value("loggedIn"), QJsonValue(true));
    QCOMPARE(stored(id).value("status").toString(), QStringLiteral("Connected"));
    // A used state signs nothing in again.
    QVERIFY(follow(allow).endsWith("connected=0"));

    // A second model knows nothing of the login() call, so its flag can come only from the stored
    // record.
    Model reloaded;
    QVERIFY(loadAndSettle(reloaded, id));
    QVERIFY(reloaded.loggedIn());
    reloaded.setConnectButtonEnabled(false);
    reloaded.setProcessing(true);
    reloaded.logout();
    // The flag falls only when the server's reply arrives, so the test waits for it.
    QTRY_VERIFY_WITH_TIMEOUT(!reloaded.loggedIn(), 10000);
    QVERIFY(reloaded.connectButtonEnabled());
    // logout() gives the button back but leaves the processing flag as it was set above.
    QVERIFY(reloaded.processing());
    QCOMPARE(StandInServer::bodyOf(server->journal("/logout", "POST").last()), QJsonObject());
    // The demo connection ends signed out, as this test found it, so the tests that follow start
    // from the same state.
    QCOMPARE(stored(id).value("loggedIn"), QJsonValue(false));
}

void TestFuelCardProviders::logoutFailureKeepsSignedIn_data()
{
    QTest::addColumn<QJsonObject>("scripted");
    QTest::addColumn<QString>("message");
    QTest::newRow("server's message") << answer(500, QJsonObject{{"message", "Motive is down"}}) << "Motive is down";
    // Without a message of its own the reply's status text says it failed.
    QTest::newRow("no message") << answer(400) << "Bad Request";
}

// A refused sign-out says why and leaves the connection signed in; the button comes back.
void TestFuelCardProviders::logoutFailureKeepsSignedIn()
{
    QFETCH(QJsonObject, scripted);
    QFETCH(QString, message);
    const QString id = demoId("Motive");
    Model model;
    QVERIFY(loadAndSettle(model, id));
    // Set in the model only, since the demo connection is signed out; the scripted refusal answers
    // in any case, and the flag has to survive it.
    model.setLoggedIn(true);
    server->script("POST", "fuel-card-providers/" + id + "/logout", {scripted});
    QSignalSpy errors(&model, &EditModel::error);
    model.setConnectButtonEnabled(false);
    model.logout();
    // Reported on a later pass of the event loop, not inside logout().
    QVERIFY(errors.isEmpty());
    QVERIFY(errors.wait(10000));
    QCOMPARE(errors.first().at(0).toString(), message);
    QVERIFY(model.loggedIn());
    QVERIFY(model.connectButtonEnabled());
    QVERIFY(!model.processing());
}

// The class with Q_OBJECT is declared in this source file, so the generated moc code has to be
// included below it.
QTEST_MAIN(TestFuelCardProviders)
#include "tst_fuelcardproviders.moc"
