// The factoring account editor and the stand-in's factoring accounts over real HTTP:
// what a save sends and what the stand-in keeps per provider, how a record reads
// back, the default host and subject, the public key download, the sign-out of an
// account switched away from Apex, the test environment switch, and the event that
// announces each change to the tenant.
#include "../network/networkfixture.h"
#include "editmodelwaits.h"
#include "gui/models/pickers/comboboxlistmodel.h"
#include "gui/models/providers/factoringprovidersmodel.h"
#include "temporaryhome.h"

#include "core/network/httpmanager.h"
#include "core/settings/configurationmanager.h"
#include "testwaits.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using Provider = FactoringProvidersModel::BillingProvider;
using Config = ConfigurationManager;

namespace {

// These names serve twice: as property names in fillEverything() and as JSON keys in the checks of
// saveBodies(). "submittalFormEmail" stays out, because the body is to hold that key for Love's
// alone, while each key here is to be blank when the provider does not take it.
const QStringList kTexts{"subject", "email", "host", "user", "password", "client", "accessKey"};
// "testEnv" is filled like the others, but the comparisons in saveBodies() treat it apart, as an
// administrator may not switch it on.
const QStringList kFlags{"sendOnlyApprovedOrdersFiles", "mergeFiles", "sendSubmittalForm", "matchInvoicesByDriver",
                         "testEnv"};

} // namespace

// One server lives through the whole run, so a change to a demo account carries over to later
// tests, and the order of the slots counts. demoAccountSavedUnchanged() needs the Apex demo
// account, for one, and must stay ahead of signOutAfterSave(), which turns that account into a
// TAFS one.
class FactoringProvidersTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<TemporaryHome> home;
    // Members are destroyed in reverse order of declaration: first the client session, then the
    // server it talks to, then the home. Keep these three in this order.
    std::unique_ptr<StandInServer> server;
    std::unique_ptr<ClientSession> session;
    // Headers of an administrator signed in once for the run. The helpers below use them to ask
    // the server directly, so what is stored gets checked without going through the model under
    // test.
    QList<StandInServer::Header> admin;
    QString firstCompany;

    QJsonArray accounts() const
    {
        return server->call("GET", "factoring-providers/list", {}, admin).object().value("items").toArray();
    }
    // The id of the first demo account of that provider.
    QString demoId(const QString &provider) const
    {
        // The first match in the order of the answer wins. The tests add accounts of the same
        // providers to the same server, so a test that needs a demo account relies on it being
        // listed before those.
        for (const QJsonValue &row : accounts()) {
            if (row.toObject().value("provider").toString() == provider)
                return QString::number(row.toObject().value("id").toInteger());
        }
        // With an empty id the request paths would end at "factoring-providers/" and name no
        // account, so a test should check the id before it goes on.
        return {};
    }
    // The record as the server holds it, asked for without relations. Secrets do not come back in
    // it, only "hasPassword" and "hasAccessKey".
    QJsonObject stored(const QString &id) const
    {
        return server->call("GET", "factoring-providers/" + id, {}, admin).object();
    }
    // Gives an empty string for a status of 300 or above, which callers can test with isEmpty().
    // An accepted answer that lacks an id would give "0", the id the tests load to get a new
    // record.
    QString create(const QJsonObject &account) const
    {
        const StandInServer::Reply reply =
            server->callJson("POST", "factoring-providers", account, admin);
        return reply.status < 300 ? QString::number(reply.object().value("id").toInteger()) : QString();
    }
    // Every member set, so that what a save leaves blank shows.
    static void fillEverything(FactoringProvidersModel &model)
    {
        // setProperty() does not fail on a name the class lacks: it adds a dynamic property and
        // returns false, which is ignored here. A wrong name shows up later, when the body lacks
        // its value. Each value carries its own key, as in "host-value", so two swapped fields
        // show as well.
        for (const QString &text : kTexts)
            model.setProperty(qPrintable(text), text + "-value");
        model.setSubmittalFormEmail("forms@factor.example");
        for (const QString &flag : kFlags)
            model.setProperty(qPrintable(flag), true);
    }

private slots:
    void initTestCase()
    {
        home = std::make_unique<TemporaryHome>();
        server = std::make_unique<StandInServer>();
        // A failure here ends initTestCase(), and Qt Test then skips the test functions instead of
        // running them against a server that is not there.
        QVERIFY2(server->isRunning(), qPrintable(server->errorString()));
        prepareClientFor(*server);
        admin = StandInServer::sessionHeaders(server->signIn(QLatin1String(StandInServer::kAdministrator),
                                                             server->demoPassword(),
                                                             QLatin1String(StandInServer::kFreightTenant)));
        const QJsonArray companies =
            server->call("GET", "companies/list", {}, admin).object().value("items").toArray();
        QVERIFY(!companies.isEmpty());
        // Kept as text, since the model and the query strings take it so. JSON bodies need the
        // number, hence the toLongLong() calls in the tests.
        firstCompany = QString::number(companies.first().toObject().value("id").toInteger());
    }
    void init()
    {
        // Runs before each test function and each data row. Without the reset, make_unique would
        // build the new session while the old one still existed, because the assignment drops the
        // old one last.
        session.reset();
        session = std::make_unique<ClientSession>(*server);
        QVERIFY(session->signIn(*server));
        // Cleared after the sign-in, so that its requests do not show in the journal a test
        // counts, and an answer scripted by an earlier test cannot reach this one.
        server->clearScripts();
        server->clearJournal();
    }

    // The choice list in value order, and the texts cells show.
    void providerTexts()
    {
        FactoringProvidersModel model;
        ComboBoxListModel *choices = model.providerModel();
        // The values run from 0 to 16 without 9, which makes 16 rows. From there on row and value
        // differ by one: row 9 holds TAFS with value 10, and row 15 holds Porter with value 16.
        QCOMPARE(choices->rowCount(), 16);
        QCOMPARE(choices->index(0, 0).data(ComboBoxListModel::TextRole).toString(), QStringLiteral(" "));
        QCOMPARE(choices->index(9, 0).data(ComboBoxListModel::ValueRole).toInt(), int(Provider::TAFS));
        QCOMPARE(choices->index(15, 0).data(ComboBoxListModel::TextRole).toString(),
                 QStringLiteral("Porter Freight Funding"));
        QCOMPARE(FactoringProvidersModel::factoringProviderText(Provider::LovesFinancial),
                 QStringLiteral("Love's Financial LLC"));
        // Four values without a text: the empty provider, the gap at 9, the first value past the
        // end and the unknown provider. The empty one shows as a space in the choice list but as
        // nothing in a cell.
        for (int value : {0, 9, 17, -1})
            QCOMPARE(FactoringProvidersModel::factoringProviderText(value), QString());
        // Accounts travel with the provider's enum key as text, so the enum has to be known to the
        // meta-object system. Renaming a key would change what is sent.
        QCOMPARE(QVariant::fromValue(Provider::SaintJohn).toString(), QStringLiteral("SaintJohn"));
        QCOMPARE(QMetaType::fromName("FactoringProvidersModel::BillingProvider").isValid(), true);
    }

    // What a save of an account of each provider sends, and what the stand-in keeps of
    // a body that holds every key: the keys the provider's row names, all others blank.
    void saveBodies_data()
    {
        // "taken" lists the keys the provider keeps, and both halves of saveBodies() are measured
        // against it. For RTS that is the portal keys plus "client": "client-value" must arrive,
        // while "email" must be blank.
        QTest::addColumn<int>("provider");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("taken");
        const QString approved = "sendOnlyApprovedOrdersFiles";
        const QStringList portal{approved, "host", "user", "password"};
        QTest::newRow("empty") << 0 << "Empty" << QStringList{approved};
        QTest::newRow("customer e-mail") << 1 << "CustomerEmail" << QStringList{};
        QTest::newRow("factoring e-mail") << 2 << "FactoringEmail"
                                          << QStringList{approved, "subject", "email", "mergeFiles", "sendSubmittalForm"};
        QTest::newRow("Compass") << 3 << "Compass" << portal;
        QTest::newRow("RTS") << 4 << "RTSFinancial" << portal + QStringList{"client"};
        QTest::newRow("Engage") << 5 << "EngageFinancial" << portal;
        QTest::newRow("OTR") << 6 << "OTRCapital" << portal + QStringList{"client"};
        QTest::newRow("TBS") << 7 << "TBSFactoring" << QStringList{approved, "email", "client"};
        QTest::newRow("WinFactor") << 8 << "WinFactor" << portal;
        QTest::newRow("TAFS") << 10 << "TAFS"
                              << QStringList{approved, "user", "password", "accessKey", "matchInvoicesByDriver", "testEnv"};
        QTest::newRow("Triumph") << 11 << "Triumph" << portal;
        QTest::newRow("Saint John") << 12 << "SaintJohn" << QStringList{approved, "client", "testEnv"};
        QTest::newRow("Apex") << 13 << "Apex" << QStringList{approved, "testEnv"};
        QTest::newRow("Wex Capital") << 14 << "WexCapital" << portal;
        // "submittalFormEmail" is not in kTexts, so the loops do not look at this entry. Two
        // comparisons of their own in saveBodies() cover it.
        QTest::newRow("Love's") << 15 << "LovesFinancial"
                                << QStringList{approved, "email", "submittalFormEmail", "client"};
        QTest::newRow("Porter") << 16 << "PorterFreight" << QStringList{approved, "accessKey"};
    }
    void saveBodies()
    {
        QFETCH(int, provider);
        QFETCH(QString, name);
        QFETCH(QStringList, taken);
        FactoringProvidersModel model;
        // Loading "0" gives a new record, so the save below goes out as a POST. isNew() turns
        // false once the server has answered with the account.
        QVERIFY(loadAndSettle(model, "0"));
        model.setCompanyId(firstCompany);
        model.setProvider(uint(provider));
        // Filled after the provider is chosen, so every field holds a value at the moment of the
        // save. A blank in the body is then the work of the save and not of a field nobody set.
        fillEverything(model);
        // Only the service's staff may set it on the stand-in.
        model.setTestEnv(false);
        bool success = false;
        QVERIFY(saveAndWait(model, &success));
        QVERIFY2(success, qPrintable(model.errorText()));
        const QJsonArray posts = server->journal("factoring-providers", "POST");
        QCOMPARE(posts.size(), 1);
        const QJsonObject body = StandInServer::bodyOf(posts.last());
        QCOMPARE(body.value("provider").toString(), name);
        QCOMPARE(body.value("companyId").toInteger(), firstCompany.toLongLong());
        QCOMPARE(body.value("loggedIn"), QJsonValue(false));
        for (const QString &text : kTexts)
            QCOMPARE(body.value(text).toString(), taken.contains(text) ? text + "-value" : QString());
        for (const QString &flag : kFlags)
            QCOMPARE(body.value(flag).toBool(), flag != "testEnv" && taken.contains(flag));
        // Checks that the key is there at all, not its value: for the other providers it must be
        // missing, not just blank.
        QCOMPARE(body.contains("submittalFormEmail"), provider == Provider::LovesFinancial);
        const QList<QPair<QString, QString>> query = StandInServer::queryOf(posts.last());
        // Only the save of a new Apex account asks for the company to be merged into the answer.
        // The raw string is the decoded form of the query value.
        const bool related = query.contains({"relations", R"({"company":true})"}) && query.contains({"mergeRelations", "true"});
        QCOMPARE(related, provider == Provider::Apex);
        // The saved secrets are the server's now; the fields show none.
        QVERIFY(!model.isNew());
        QCOMPARE(model.password(), QString());
        // The field is blank by now, so this flag is what tells the user that a password exists.
        // It may be set only if the provider takes one, although the field was filled for all of
        // them.
        QCOMPARE(model.passwordStored(), taken.contains("password"));
        QCOMPARE(model.accessKeyStored(), taken.contains("accessKey"));

        // The stand-in blanks what the provider does not take, whatever a body holds.
        QJsonObject everything{{"provider", name}, {"companyId", firstCompany.toLongLong()},
                               {"submittalFormEmail", "forms@factor.example"}};
        for (const QString &text : kTexts)
            everything.insert(text, text + "-value");
        for (const QString &flag : kFlags)
            everything.insert(flag, flag != "testEnv");
        // The second half goes around the model and posts every key at once, to prove that the
        // server does its own blanking and does not depend on a client that sends tidy bodies.
        const QString id = create(everything);
        QVERIFY(!id.isEmpty());
        const QJsonObject record = stored(id);
        // A shorter list than kTexts, since "password" and "accessKey" never come back and are
        // checked through their "has" flags below.
        for (const QString &text : {"subject", "email", "host", "user", "client"})
            QCOMPARE(record.value(text).toString(), taken.contains(text) ? text + "-value" : QString());
        QCOMPARE(record.value("hasPassword").toBool(), taken.contains("password"));
        QCOMPARE(record.value("hasAccessKey").toBool(), taken.contains("accessKey"));
        QVERIFY(!record.contains("password"));
        QCOMPARE(record.value("submittalFormEmail").toString(),
                 provider == Provider::LovesFinancial ? QStringLiteral("forms@factor.example") : QString());
        for (const QString &flag : kFlags) {
            if (flag != "testEnv")
                QCOMPARE(record.value(flag).toBool(), taken.contains(flag));
        }
    }

    // The test environment goes out for the providers that have one, whoever saves (the
    // stand-in's answer is scripted: only the service's staff may change it there).
    void testEnvSent_data()
    {
        QTest::addColumn<QString>("provider");
        QTest::addColumn<bool>("sent");
        QTest::newRow("TAFS") << "TAFS" << true;
        QTest::newRow("Saint John") << "SaintJohn" << true;
        QTest::newRow("Apex") << "Apex" << true;
        QTest::newRow("Triumph") << "Triumph" << false;
    }
    void testEnvSent()
    {
        QFETCH(QString, provider);
        QFETCH(bool, sent);
        const QString id = create({{"provider", provider}, {"companyId", firstCompany.toLongLong()}});
        FactoringProvidersModel model;
        QVERIFY(loadAndSettle(model, id));
        model.setTestEnv(true);
        // The scripted answer takes the place of the real one, so the stored account does not
        // change. The test looks at the body that was sent and at nothing else.
        server->script("PUT", "factoring-providers/" + id, {QJsonObject{{"status", 200}, {"body", QJsonObject{}}}});
        bool success = false;
        QVERIFY(saveAndWait(model, &success));
        QVERIFY(success);
        const QJsonObject body = StandInServer::bodyOf(server->journal("factoring-providers/" + id, "PUT").last());
        // toBool() is false for a missing key too, so the Triumph row passes whether the save
        // leaves "testEnv" out or sends false.
        QCOMPARE(body.value("testEnv").toBool(), sent);
    }

    // A secret goes out only when typed; a provider that does not take it blanks it.
    void secretsWriteOnly()
    {
        const QString id = create({{"provider", "TAFS"}, {"companyId", firstCompany.toLongLong()},
                                   {"user", "tafs-user"}, {"password", "stored-secret"}, {"accessKey", "stored-key"}});
        FactoringProvidersModel model;
        QVERIFY(loadAndSettle(model, id));
        QCOMPARE(model.password(), QString());
        QVERIFY(model.passwordStored());
        QVERIFY(model.accessKeyStored());
        model.setUser("tafs-user-2");
        bool success = false;
        QVERIFY(saveAndWait(model, &success));
        QVERIFY(success);
        QJsonObject body = StandInServer::bodyOf(server->journal("factoring-providers/" + id, "PUT").last());
        // A missing key means "keep the stored secret". Sending the blank field instead would wipe
        // the password each time someone edits another field.
        QVERIFY(!body.contains("password"));
        QVERIFY(!body.contains("accessKey"));
        QVERIFY(stored(id).value("hasPassword").toBool());

        model.setProvider(Provider::SaintJohn);
        QVERIFY(saveAndWait(model, &success));
        QVERIFY(success);
        body = StandInServer::bodyOf(server->journal("factoring-providers/" + id, "PUT").last());
        // Compared as a JSON value on purpose: a missing key reads as undefined and differs from
        // an empty string. The key must really be sent, because leaving it out would keep the old
        // secret. Saint John takes neither of the two.
        QCOMPARE(body.value("password"), QJsonValue(QString()));
        QCOMPARE(body.value("accessKey"), QJsonValue(QString()));
        QVERIFY(!stored(id).value("hasPassword").toBool());
        QVERIFY(!stored(id).value("hasAccessKey").toBool());
    }

    // Each demo account opened in its editor and saved as it is reads back as it was:
    // it holds only what its provider takes, and a flag it never set, sent back as
    // false, stays unset.
    void demoAccountSavedUnchanged_data()
    {
        QTest::addColumn<QString>("provider");
        for (const char *provider : {"TAFS", "SaintJohn", "Triumph", "Apex", "FactoringEmail"})
            QTest::newRow(provider) << provider;
    }
    void demoAccountSavedUnchanged()
    {
        QFETCH(QString, provider);
        const QString id = demoId(provider);
        QVERIFY(!id.isEmpty());
        const QJsonObject before = stored(id);
        FactoringProvidersModel model;
        QVERIFY(loadAndSettle(model, id));
        bool success = false;
        QVERIFY(saveAndWait(model, &success));
        QVERIFY2(success, qPrintable(model.errorText()));
        // Shows that a save with nothing changed still goes out. Without this check the comparison
        // below would also pass if no request had been made.
        QCOMPARE(server->journal("factoring-providers/" + id, "PUT").size(), 1);
        QCOMPARE(stored(id), before);
    }

    // How a record reads: the provider by name (-1 for an unknown one), the company
    // merged in, "id" taken only while the model holds a new record.
    void readRecord_data()
    {
        QTest::addColumn<QVariantMap>("row");
        QTest::addColumn<bool>("isNew");
        QTest::addColumn<int>("provider");
        QTest::addColumn<QString>("id");
        QTest::newRow("known name") << QVariantMap{{"id", 41}, {"provider", "WexCapital"}} << false << 14 << "7";
        QTest::newRow("unknown name") << QVariantMap{{"id", 41}, {"provider", "Factor123"}} << false << -1 << "7";
        // 13 is the value of Apex, yet it reads as unknown, because a record is expected to carry
        // the provider's name.
        QTest::newRow("number, not a name") << QVariantMap{{"provider", 13}} << false << -1 << "7";
        QTest::newRow("no provider") << QVariantMap{} << false << -1 << "7";
        QTest::newRow("new takes the id") << QVariantMap{{"id", 41}, {"provider", "Apex"}} << true << 13 << "41";
    }
    void readRecord()
    {
        QFETCH(QVariantMap, row);
        QFETCH(bool, isNew);
        QFETCH(int, provider);
        QFETCH(QString, id);
        FactoringProvidersModel model;
        // The id "7" makes the model hold an existing record, which must keep it although the row
        // says 41. Without an id the model is new and takes 41 over.
        if (!isNew)
            model.setItemId("7");
        // A company id of 0 stands for no company and must read as an empty string, not as "0".
        row.insert("companyId", 0);
        QSignalSpy subject(&model, &FactoringProvidersModel::subjectChanged);
        model.readRecord(row);
        // provider() is unsigned, so the unknown provider comes back as 4294967295. The cast turns
        // that into -1 again.
        QCOMPARE(int(model.provider()), provider);
        QCOMPARE(model.itemId(), id);
        QCOMPARE(model.companyId(), QString());
        // Exactly one signal for each read, even though none of the rows has a subject.
        QCOMPARE(subject.size(), 1);
    }

    void loadThroughRelations()
    {
        const QString id = demoId("TAFS");
        FactoringProvidersModel model;
        QVERIFY(loadAndSettle(model, id));
        QCOMPARE(model.provider(), uint(Provider::TAFS));
        QCOMPARE(model.companyId(), firstCompany);
        const QJsonArray gets = server->journal("factoring-providers/" + id, "GET");
        QVERIFY(!gets.isEmpty());
        // queryOf() gives decoded pairs, so the relations are compared as plain JSON. The direct
        // call below has to write the same text percent-encoded in its path.
        const QList<QPair<QString, QString>> query = StandInServer::queryOf(gets.last());
        QVERIFY(query.contains({"relations", R"({"company":true})"}));
        QVERIFY(query.contains({"mergeRelations", "true"}));
        // The stand-in answers the account with its company.
        const StandInServer::Reply related = server->call(
            "GET", "factoring-providers/" + id + "?relations=%7B%22company%22%3Atrue%7D&mergeRelations=true", {}, admin);
        QCOMPARE(related.status, 200);
        QVERIFY2(related.body.contains("Northwind Freight LLC"), related.body.constData());
        QVERIFY(model.loginUrl().endsWith("factoring-providers/" + id + "/login"));
        // An unknown provider saves as an empty name, which the stand-in refuses clearly.
        model.setProvider(uint(-1));
        // Starts as true, so the check below passes only if the save really reports a failure.
        bool success = true;
        QVERIFY(saveAndWait(model, &success));
        QVERIFY(!success);
        QCOMPARE(model.errorText(), QStringLiteral("\"\" is no factoring provider."));
        QCOMPARE(server->callJson("PUT", "factoring-providers/" + id, {{"provider", "Factor123"}}, admin).status, 400);
        // Neither the refused save nor the refused direct call may have touched the record.
        QCOMPARE(stored(id).value("provider").toString(), QStringLiteral("TAFS"));
    }

    // The default host per provider from its setting; none for those without one.
    void defaultHost_data()
    {
        QTest::addColumn<int>("provider");
        QTest::addColumn<QString>("host");
        QTest::newRow("Compass") << 3 << "compass.example";
        QTest::newRow("RTS") << 4 << "rts.example";
        QTest::newRow("OTR") << 6 << "otr.example";
        QTest::newRow("WinFactor") << 8 << "winfactor.example";
        QTest::newRow("Triumph") << 11 << "triumph.example";
        QTest::newRow("Wex Capital") << 14 << "wex.example";
        QTest::newRow("Engage has none") << 5 << "";
        QTest::newRow("TAFS has none") << 10 << "";
        QTest::newRow("no provider") << -1 << "";
    }
    void defaultHost()
    {
        QFETCH(int, provider);
        QFETCH(QString, host);
        Config &config = Config::instance();
        const QList<QPair<Config::ConfigurationName, QString>> hosts{
            {Config::BillingProviderCompassDefaultHost, "compass.example"},
            {Config::BillingProviderRTSDefaultHost, "rts.example"},
            {Config::BillingProviderOTRDefaultHost, "otr.example"},
            {Config::BillingProviderWinFactorDefaultHost, "winfactor.example"},
            {Config::BillingProviderTriumphDefaultHost, "triumph.example"},
            {Config::BillingProviderWexCapitalDefaultHost, "wex.example"},
            {Config::BillingProviderLovesDefaultEmailTo, "loves.example"}};
        // All settings are written for every row, each with a different host. A row therefore
        // proves that the provider picks its own setting, and that Engage and TAFS stay empty
        // while others have a host.
        for (const auto &[name, value] : hosts)
            config.setServerValue(name, value, 0);
        FactoringProvidersModel model;
        model.setProvider(uint(provider));
        QCOMPARE(model.defaultHost(), host);
    }

    void subjectDefaults()
    {
        // Written before the load, because a new record takes its subject from this setting while
        // it loads.
        Config::instance().setServerValue(Config::BillingProviderFactoringSubject, "Invoices from Northwind", 0);
        FactoringProvidersModel model;
        // A sign-in under way keeps its flags through the reset of a load.
        model.setProcessing(true);
        model.setConnectButtonEnabled(false);
        QVERIFY(loadAndSettle(model, "0"));
        QCOMPARE(model.subject(), QStringLiteral("Invoices from Northwind"));
        QVERIFY(model.processing());
        QVERIFY(!model.connectButtonEnabled());
        QSignalSpy subject(&model, &FactoringProvidersModel::subjectChanged);
        model.setDefaultBillingProviderSubject();
        // The subject already equals the default, so setting it again must not emit. Of the two
        // signals counted below, the first comes from "Mine" and the second from the return to the
        // default.
        QCOMPARE(subject.size(), 0);
        model.setSubject("Mine");
        model.setDefaultBillingProviderSubject();
        QCOMPARE(subject.size(), 2);
        QCOMPARE(model.subject(), QStringLiteral("Invoices from Northwind"));
    }

    // The public key of a Triumph account lands in the chosen file; a failure writes nothing.
    void publicKey()
    {
        QTemporaryDir folder;
        FactoringProvidersModel model;
        QVERIFY(loadAndSettle(model, demoId("Triumph")));
        QSignalSpy errors(&model, &EditModel::error);
        const QString file = folder.filePath("triumph.pub");
        model.downloadPublicKey(file);
        // The download runs in the background, so the file appears only after the event loop has
        // turned.
        QTRY_VERIFY(QFile::exists(file));
        QFile written(file);
        QVERIFY(written.open(QIODevice::ReadOnly));
        const QByteArray key = written.readAll();
        QVERIFY2(key.startsWith("ssh-ed25519 "), key.constData());
        QCOMPARE(errors.size(), 0);
        // The same key every time: the provider is given it once.
        const StandInServer::Reply again =
            server->call("GET", "factoring-providers/" + model.itemId() + "/public-key", {}, admin);
        QCOMPARE(again.body, key);

        model.downloadPublicKey(folder.filePath("missing/folder/triumph.pub"));
        // wait() counts only signals that arrive while it waits, so this also requires the error
        // to come after downloadPublicKey() has returned. The spy keeps earlier errors, hence
        // last() below.
        QVERIFY(errors.wait());
        QCOMPARE(errors.last().at(0).toString(), QStringLiteral("Could not write the file to selected directory!"));

        FactoringProvidersModel tafs;
        QVERIFY(loadAndSettle(tafs, demoId("TAFS")));
        QSignalSpy tafsErrors(&tafs, &EditModel::error);
        tafs.downloadPublicKey(folder.filePath("tafs.pub"));
        QVERIFY(tafsErrors.wait());
        QVERIFY(tafsErrors.last().at(0).toString().contains("not a Triumph account"));
        QVERIFY(!QFile::exists(folder.filePath("tafs.pub")));

        // An answer with status 200 but no content counts as a failure too: an error is reported
        // and no empty key file is left behind.
        server->script("GET", "factoring-providers/" + model.itemId() + "/public-key",
                       {QJsonObject{{"status", 200}, {"body", ""}}});
        model.downloadPublicKey(folder.filePath("empty.pub"));
        QVERIFY(errors.wait());
        QVERIFY(!QFile::exists(folder.filePath("empty.pub")));
    }

    // A connected Apex account switched to another provider is signed out once the save
    // went through; a refused save leaves it connected.
    void signOutAfterSave_data()
    {
        QTest::addColumn<bool>("refused");
        // The demo's connected Apex account: refused first, so that it is still connected.
        QTest::newRow("refused") << true;
        // Has to stay the last row, since it leaves the demo's Apex account switched to TAFS and
        // signed out for the rest of the run.
        QTest::newRow("saved") << false;
    }
    void signOutAfterSave()
    {
        QFETCH(bool, refused);
        const QString id = demoId("Apex");
        QVERIFY(!id.isEmpty());
        FactoringProvidersModel model;
        QVERIFY(loadAndSettle(model, id));
        QVERIFY(model.loggedIn());
        model.setProvider(Provider::TAFS);
        model.setUser("tafs");
        if (refused)
            server->script("PUT", "factoring-providers/" + id, {QJsonObject{{"status", 500}}});
        bool success = !refused;
        QVERIFY(saveAndWait(model, &success));
        QCOMPARE(success, !refused);
        // The sign-out is under way at once after a save that went through.
        QCOMPARE(model.connectButtonEnabled(), refused);
        if (!refused)
            QTRY_VERIFY(!model.loggedIn() && model.connectButtonEnabled());
        // Loads the account again, so that the checks below see what the server holds and not what
        // was chosen in the editor. After a refusal this brings Apex back.
        QVERIFY(loadAndSettle(model, id));
        QStringList order;
        for (const QJsonValue &call : server->journal("factoring-providers/" + id)) {
            const QString method = call.toObject().value("method").toString();
            // Each call is cut down to its method and the last part of its path: for an account 12
            // the list would read "PUT 12", "POST logout". The order matters, because a sign-out
            // sent first would disconnect the account even if the save were then refused.
            if (method != "GET")
                order << method + ' ' + call.toObject().value("path").toString().section('/', -1);
        }
        QCOMPARE(order, (refused ? QStringList{"PUT " + id} : QStringList{"PUT " + id, "POST logout"}));
        QCOMPARE(model.loggedIn(), refused);
        QCOMPARE(model.provider(), uint(refused ? Provider::Apex : Provider::TAFS));
    }

    // Only the service's staff switches the test environment; an unchanged value passes.
    void testEnvironment()
    {
        const QString id = demoId("SaintJohn");
        QCOMPARE(server->callJson("PUT", "factoring-providers/" + id, {{"testEnv", true}}, admin).status, 403);
        // "testEnv" is already false here, so sending it along is no change, and the new client
        // goes through.
        QCOMPARE(server->callJson("PUT", "factoring-providers/" + id, {{"testEnv", false}, {"client", "SJ-1"}}, admin)
                     .status, 200);
        server->saveUser({{"email", "operator@velquor.example"}, {"password", server->demoPassword()}, {"staff", true},
                          {"tenants", QJsonArray{QJsonObject{{"id", StandInServer::kFreightTenant}, {"userType", 4}}}}});
        const QList<StandInServer::Header> staff = StandInServer::sessionHeaders(server->signIn(
            "operator@velquor.example", server->demoPassword(), QLatin1String(StandInServer::kFreightTenant)));
        QCOMPARE(server->callJson("PUT", "factoring-providers/" + id, {{"testEnv", true}}, staff).status, 200);
        QCOMPARE(stored(id).value("testEnv"), QJsonValue(true));
        // The same rule with the other value: staff has set it to true, so an administrator may
        // send true but could not send false.
        QCOMPARE(server->callJson("PUT", "factoring-providers/" + id, {{"client", "SJ-2"}, {"testEnv", true}}, admin)
                     .status, 200);
        QCOMPARE(server->callJson("PUT", "factoring-providers/" + id, {{"testEnv", false}}, staff).status, 200);

        // A switch to a provider without a test environment leaves it, also for an administrator.
        const QString tafs = create({{"provider", "TAFS"}, {"companyId", firstCompany.toLongLong()}});
        QCOMPARE(server->callJson("PUT", "factoring-providers/" + tafs, {{"testEnv", true}}, staff).status, 200);
        // Apex has a test environment as well, so going from true to false is a real change and is
        // refused with the whole request. Triumph below has none, so the flag is blanked as part
        // of the switch, which an administrator may do.
        QCOMPARE(server->callJson("PUT", "factoring-providers/" + tafs, {{"provider", "Apex"}, {"testEnv", false}}, admin)
                     .status, 403);
        QCOMPARE(server->callJson("PUT", "factoring-providers/" + tafs, {{"provider", "Triumph"}}, admin).status, 200);
        QCOMPARE(stored(tafs).value("testEnv"), QJsonValue(false));
    }

    // Every change reaches the tenant as event 1005; a Wex Capital account turns the
    // client's Wex setting on and off.
    void changeEvents()
    {
        Config &config = Config::instance();
        connect(HttpManager::instance(), &HttpManager::newEvent, &config, &Config::handleEvents);
        // Starts from off, so that the switch to on below can only come from the event.
        config.setServerValue(Config::WexEnabled, false, 0);
        QSignalSpy events(HttpManager::instance(), &HttpManager::newEvent);
        // The event stream must be open before the first change, or the create event could go out
        // with nobody listening and the waits below would time out.
        QTRY_VERIFY(server->streamCount() > 0);
        const QString id = create({{"provider", "WexCapital"}, {"companyId", firstCompany.toLongLong()}});
        QVERIFY(!id.isEmpty());
        QTRY_VERIFY(config.getValue(Config::WexEnabled, 0).toBool());
        QCOMPARE(server->call("DELETE", "factoring-providers/" + id, {}, admin).status / 100, 2);
        // Each effect is waited for before the next change is made, so the setting is seen on and
        // then off again.
        QTRY_VERIFY(!config.getValue(Config::WexEnabled, 0).toBool());
        const QString tafs = create({{"provider", "TAFS"}, {"companyId", firstCompany.toLongLong()}});
        QCOMPARE(server->callJson("PUT", "factoring-providers/" + tafs, {{"user", "u"}}, admin).status, 200);
        QTRY_COMPARE(events.size(), 4);
        QStringList seen;
        // as_const keeps the loop from detaching, and so copying, the list inside the spy.
        for (const QList<QVariant> &event : std::as_const(events)) {
            QCOMPARE(event.at(0).toInt(), 1005);
            const QVariantMap data = event.at(1).toMap();
            seen << data.value("action").toString() + ' ' + data.value("provider").toString();
        }
        // Events carry the provider as a number, unlike the records, which carry its name: 14 is
        // Wex Capital and 10 is TAFS. The last check below shows that the TAFS events leave the
        // Wex setting alone.
        QCOMPARE(seen, (QStringList{"create 14", "delete 14", "create 10", "update 10"}));
        QVERIFY(config.getValue(Config::WexEnabled, 0).toBool() == false);
    }

    // The invoicing routes still submit the first company's invoices through TAFS.
    void invoicingAccount()
    {
        // By now earlier tests have created accounts of many providers for this same company, and
        // the route must still answer with TAFS.
        const StandInServer::Reply reply =
            server->call("GET", "orders-accounting/factoring-provider?companyId=" + firstCompany, {}, admin);
        QCOMPARE(reply.status, 200);
        QCOMPARE(reply.object().value("provider").toString(), QStringLiteral("TAFS"));
    }
};

// A main without a GUI application is enough for the models, and it supplies the event loop that
// the waits need. The moc include below is required because a class with Q_OBJECT is defined in a
// source file.
QTEST_GUILESS_MAIN(FactoringProvidersTest)
#include "tst_factoringproviders.moc"
