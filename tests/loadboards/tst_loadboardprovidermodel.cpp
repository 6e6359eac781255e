// The load-board account editor against the stand-in over real HTTP: the boards and
// their texts, what a save sends per board, how a record reads back (the Uber
// Freight login type above all), failures, and the Uber Freight sign-in from the
// sign-in address through the stand-in's own pages to the sign-out.
#include "../network/networkfixture.h"
#include "editmodelwaits.h"
#include "gui/models/loadboards/loadboardprovidermodel.h"
#include "gui/models/pickers/comboboxlistmodel.h"
#include "gui/models/providers/providersignin.h"
#include "temporaryhome.h"

#include "core/network/httpmanager.h"
#include "testwaits.h"

#include <QSignalSpy>
#include <QTcpServer>
#include <QTest>
#include <QUrlQuery>

#include <memory>

using Provider = LoadBoardProviderModel::Provider;
using LoginType = LoadBoardProviderModel::UberFreightLoginType;

class LoadBoardProviderModelTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<TemporaryHome> home;
    std::unique_ptr<StandInServer> server;
    std::unique_ptr<ClientSession> session;
    QList<StandInServer::Header> admin;
    QString uberFreightId;

    QJsonObject lastBody(const QByteArray &method) const
    {
        const QJsonArray calls = server->journal(QStringLiteral("load-board-providers"), method);
        return calls.isEmpty() ? QJsonObject() : StandInServer::bodyOf(calls.last());
    }
    QString origin() const { return HttpManager::instance()->apiBase().adjusted(QUrl::RemovePath).toString(); }
    QString recordPath(const QString &id) const { return QStringLiteral("load-board-providers/%1").arg(id); }
    // Creates an account on the stand-in; its id.
    QString create(const QJsonObject &account) const
    {
        const StandInServer::Reply reply =
            server->call("POST", QStringLiteral("load-board-providers"), QJsonDocument(account).toJson(), admin);
        return reply.status < 300 ? QString::number(reply.object().value("id").toInteger()) : QString();
    }
    // A whole sign-in of the account through the stand-in's pages; the address it ends at.
    QString signInThroughPages(LoadBoardProviderModel &model, const QString &allow)
    {
        QSignalSpy authorized(&model, &LoadBoardProviderModel::uberFreightUrlAuthorized);
        model.authorizeUberFreightRedirect();
        if (!authorized.wait(10000) || !authorized.first().at(0).toBool())
            return {};
        const QUrl page(authorized.first().at(1).toString());
        const QString state = QUrlQuery(page).queryItemValue("state");
        const StandInServer::Reply shown = server->call("GET", page.path() + u'?' + page.query());
        if (!shown.body.contains("id=\"allow\""))
            return {};
        const StandInServer::Reply back =
            server->call("GET", QStringLiteral("/uberfreight/callback?state=%1&allow=%2").arg(state, allow));
        // A browser names the server with its port; the address is read as one would.
        const QUrl end(QString::fromUtf8(back.header("Location")));
        return back.status == 302 ? origin() + end.path() + u'?' + end.query() : QString();
    }

private slots:
    void initTestCase()
    {
        home = std::make_unique<TemporaryHome>();
        server = std::make_unique<StandInServer>();
        QVERIFY2(server->isRunning(), qPrintable(server->errorString()));
        prepareClientFor(*server);
        admin = StandInServer::sessionHeaders(server->signIn(QLatin1String(StandInServer::kAdministrator),
                                                             server->demoPassword(),
                                                             QLatin1String(StandInServer::kFreightTenant)));
        const QJsonArray rows =
            server->call("GET", QStringLiteral("load-board-providers/list"), {}, admin).object().value("items").toArray();
        for (const QJsonValue &row : rows) {
            if (row.toObject().value("provider").toString() == QLatin1String("UberFreight"))
                uberFreightId = QString::number(row.toObject().value("id").toInteger());
        }
        QVERIFY(!uberFreightId.isEmpty());
    }
    void init()
    {
        session.reset();
        session = std::make_unique<ClientSession>(*server);
        QVERIFY(session->signIn(*server));
        server->clearScripts();
        server->clearJournal();
    }

    // Every kind of the client's sign-in asks the collection the stand-in signs in,
    // and its callback word is the provider page the stand-in sends the browser to
    // (the sign-in popup keeps its flags on that page's callback).
    void signInKinds_data()
    {
        using Kind = ProviderSignIn::Kind;
        QTest::addColumn<int>("kind");
        QTest::addColumn<QJsonObject>("account");
        QTest::addColumn<QString>("word");

        QTest::newRow("QuickBooks") << int(Kind::QuickBooks) << QJsonObject{{"type", "Online"}, {"companyId", 1}}
                                    << "quickbooks";
        QTest::newRow("fuel cards") << int(Kind::FuelCard) << QJsonObject{{"name", "Motive"}, {"provider", "Motive"}}
                                    << "motive";
        QTest::newRow("factoring") << int(Kind::Factoring) << QJsonObject{{"provider", "Apex"}} << "apex";
        QTest::newRow("e-mail, chosen by the provider") << int(Kind::Email)
                                                        << QJsonObject{{"type", 0}, {"authType", "Yahoo"}} << "yahoo";
        QTest::newRow("ELD") << int(Kind::Eld) << QJsonObject{{"name", "Motive ELD"}, {"provider", "Motive"}}
                             << "motive";
        QTest::newRow("load boards") << int(Kind::LoadBoard)
                                     << QJsonObject{{"name", "Uber"}, {"provider", "UberFreight"}} << "uberfreight";
    }

    void signInKinds()
    {
        QFETCH(int, kind);
        QFETCH(QJsonObject, account);
        QFETCH(QString, word);
        const ProviderSignIn::KindTraits &traits = ProviderSignIn::traits(ProviderSignIn::Kind(kind));
        const StandInServer::Reply created =
            server->call("POST", traits.collection, QJsonDocument(account).toJson(), admin);
        QVERIFY2(created.status < 300, created.body.constData());
        const QString login =
            QStringLiteral("%1/%2/login").arg(traits.collection).arg(created.object().value("id").toInteger());
        const StandInServer::Reply redirect = server->call("GET", login, {}, admin);
        QCOMPARE(redirect.status, 302);
        const QString page = QUrl(QString::fromUtf8(redirect.header("Location"))).path();
        QCOMPARE(page, QStringLiteral("/%1/authorize").arg(word));
        if (!traits.callbackWord.isEmpty())
            QCOMPARE(traits.callbackWord, word);
    }

    void newAccount()
    {
        LoadBoardProviderModel model;
        QVERIFY(loadAndSettle(model, QStringLiteral("0")));
        QVERIFY(model.isNew());
        QCOMPARE(model.provider(), Provider::None);
        QCOMPARE(model.uberFreightLoginType(), LoginType::OAuth);
        QVERIFY(model.active());
        QVERIFY(!model.loggedIn());
        for (const char *text : {"name", "clientId", "clientSecret", "carrierCode", "billToCustomerId", "companyId",
                                 "integrationId"})
            QCOMPARE(model.property(text).toString(), QString());
        QVERIFY(model.connectButtonEnabled());
        QVERIFY(!model.processing());
        QCOMPARE(model.loginUrl(), QString());
        QCOMPARE(model.uberFreightLoginTypeModel()->rowCount(), 2);
        QCOMPARE(model.uberFreightLoginTypeModel()->indexOfValue(int(LoginType::ClientCredentials)), 0);
        QCOMPARE(model.uberFreightLoginTypeModel()->indexOfValue(int(LoginType::OAuth)), 1);
    }

    // The list of boards in its order, each with the text providerName gives it.
    void boards_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("name");
        QTest::newRow("none") << 0 << " ";
        QTest::newRow("Coyote") << 1 << "Coyote Logistics";
        QTest::newRow("C.H. Robinson") << 2 << "C.H. Robinson";
        QTest::newRow("Uber Freight") << 3 << "Uber Freight";
        QTest::newRow("DAT") << 4 << "DAT";
        QTest::newRow("Truckstop") << 5 << "Truckstop";
        QTest::newRow("past the end") << 6 << "";
        QTest::newRow("unknown") << -1 << "";
    }
    void boards()
    {
        QFETCH(int, value);
        QFETCH(QString, name);
        QCOMPARE(LoadBoardProviderModel::providerName(value), name);
        LoadBoardProviderModel model;
        QCOMPARE(model.providerModel()->rowCount(), 6);
        if (value >= 0 && value < 6) {
            QCOMPARE(model.providerModel()->indexOfValue(value), value);
            QCOMPARE(model.providerModel()->index(value, 0).data(ComboBoxListModel::TextRole).toString(),
                     name);
        }
    }

    // Changing the login type drops the credentials typed for the other one.
    void loginTypeSetter()
    {
        LoadBoardProviderModel model;
        model.setProvider(Provider::UberFreight);
        model.setUberFreightLoginType(LoginType::ClientCredentials);
        model.setClientId(QStringLiteral("uf-client"));
        model.setClientSecret(QStringLiteral("uf-secret"));
        QStringList order;
        connect(&model, &EditModel::dataChanged, this, [&order] { order << "data"; });
        connect(&model, &LoadBoardProviderModel::uberFreightLoginTypeChanged, this, [&order] { order << "type"; });
        model.setUberFreightLoginType(LoginType::ClientCredentials);
        QVERIFY(order.isEmpty());
        QCOMPARE(model.clientId(), QStringLiteral("uf-client"));
        model.setUberFreightLoginType(LoginType::OAuth);
        QCOMPARE(order, (QStringList{"data", "type"}));
        QCOMPARE(model.clientId(), QString());
        QCOMPARE(model.clientSecret(), QString());
        model.setClientId(QStringLiteral("typed under OAuth"));
        model.setUberFreightLoginType(LoginType::ClientCredentials);
        QCOMPARE(model.clientId(), QString());
    }

    // What a save sends per board, and what the stored record reads back as.
    void savePerBoard_data()
    {
        QTest::addColumn<int>("provider");
        QTest::addColumn<QStringList>("sent");
        QTest::addColumn<QStringList>("notSent");
        const QStringList common{"active", "name", "provider", "companyId"};
        const QStringList client{"clientId", "clientSecret"};
        QTest::newRow("none") << 0 << common + client + QStringList{"customerId"}
                              << QStringList{"carrierCode", "integrationId"};
        QTest::newRow("Coyote") << 1 << common + client + QStringList{"customerId"}
                                << QStringList{"carrierCode", "integrationId"};
        QTest::newRow("C.H. Robinson") << 2 << common + QStringList{"carrierCode", "customerId"}
                                       << client + QStringList{"integrationId"};
        QTest::newRow("Uber Freight") << 3 << common + client + QStringList{"customerId"}
                                      << QStringList{"carrierCode", "integrationId"};
        QTest::newRow("DAT") << 4 << common + client << QStringList{"customerId", "carrierCode", "integrationId"};
        QTest::newRow("Truckstop") << 5 << common + QStringList{"integrationId", "customerId"}
                                   << client + QStringList{"carrierCode"};
    }
    void savePerBoard()
    {
        QFETCH(int, provider);
        QFETCH(QStringList, sent);
        QFETCH(QStringList, notSent);
        LoadBoardProviderModel model;
        QVERIFY(loadAndSettle(model, QStringLiteral("0")));
        model.setProvider(Provider(provider));
        model.setUberFreightLoginType(LoginType::ClientCredentials);
        model.setName(QStringLiteral("Board %1").arg(provider));
        model.setActive(false);
        model.setCompanyId(QStringLiteral("1"));
        model.setBillToCustomerId(QStringLiteral("1"));
        model.setClientId(Provider(provider) == Provider::DAT ? QStringLiteral("dispatch@velquor-freight.example")
                                                             : QStringLiteral("client-7"));
        model.setClientSecret(QStringLiteral("s3cret-7"));
        model.setCarrierCode(QStringLiteral("T7654321"));
        model.setIntegrationId(QStringLiteral("TS-7"));
        bool success = false;
        QVERIFY(saveAndWait(model, &success));
        QVERIFY2(success, qPrintable(model.errorText()));
        const QJsonObject body = lastBody("POST");
        for (const QString &key : sent)
            QVERIFY2(body.contains(key), qPrintable(key));
        for (const QString &key : notSent)
            QVERIFY2(!body.contains(key), qPrintable(key));
        QCOMPARE(body.value("provider").toString(),
                 QString::fromLatin1(QMetaEnum::fromType<Provider>().valueToKey(provider)));
        QCOMPARE(body.value("companyId").toInteger(), 1); // ids go as numbers
        QCOMPARE(body.value("active"), QJsonValue(false));
        QVERIFY(!model.isNew());
        QCOMPARE(model.loginUrl(), QStringLiteral("%1load-board-providers/%2/login").arg(server->baseUrl(), model.itemId()));

        // The reply never carries the secret; the record reads back as saved.
        const StandInServer::Reply stored = server->call("GET", recordPath(model.itemId()), {}, admin);
        QVERIFY2(!stored.body.contains("s3cret-7"), stored.body.constData());
        LoadBoardProviderModel reloaded;
        QVERIFY(loadAndSettle(reloaded, model.itemId()));
        QCOMPARE(int(reloaded.provider()), provider);
        QCOMPARE(reloaded.name(), model.name());
        QVERIFY(!reloaded.active());
        QCOMPARE(reloaded.companyId(), QStringLiteral("1"));
        QCOMPARE(reloaded.clientSecret(), QString());
        QCOMPARE(reloaded.clientSecretStored(), sent.contains("clientSecret"));
        QCOMPARE(reloaded.billToCustomerId(), sent.contains("customerId") ? QStringLiteral("1") : QString());
        QCOMPARE(reloaded.carrierCode(), sent.contains("carrierCode") ? QStringLiteral("T7654321") : QString());
        QCOMPARE(reloaded.integrationId(), sent.contains("integrationId") ? QStringLiteral("TS-7") : QString());
        server->call("DELETE", recordPath(model.itemId()), {}, admin);
    }

    // An empty invoicing company or bill-to customer goes as null; an untouched
    // stored secret is not sent, one blanked by the login type goes empty.
    void nullIdsAndSecrets()
    {
        const QString id = create({{"name", "UF credentials"}, {"provider", "UberFreight"}, {"active", true},
                                   {"clientId", "uf-1"}, {"clientSecret", "uf-secret-1"}});
        QVERIFY(!id.isEmpty());
        LoadBoardProviderModel model;
        QVERIFY(loadAndSettle(model, id));
        QCOMPARE(model.uberFreightLoginType(), LoginType::ClientCredentials);
        QVERIFY(model.clientSecretStored());
        model.setName(QStringLiteral("UF renamed"));
        bool success = false;
        QVERIFY(saveAndWait(model, &success));
        QVERIFY2(success, qPrintable(model.errorText()));
        QJsonObject body = lastBody("PUT");
        QVERIFY(!body.contains("clientSecret"));
        QVERIFY(body.value("companyId").isNull());
        QVERIFY(body.value("customerId").isNull());
        QVERIFY(server->call("GET", recordPath(id), {}, admin).object().value("hasClientSecret").toBool());

        model.setUberFreightLoginType(LoginType::OAuth);
        QVERIFY(saveAndWait(model, &success));
        QVERIFY2(success, qPrintable(model.errorText()));
        body = lastBody("PUT");
        QCOMPARE(body.value("clientSecret"), QJsonValue(QString()));
        QCOMPARE(body.value("clientId"), QJsonValue(QString()));
        QVERIFY(!server->call("GET", recordPath(id), {}, admin).object().value("hasClientSecret").toBool());
        server->call("DELETE", recordPath(id), {}, admin);
    }

    // The login type an Uber Freight record loads with.
    void loginTypeOfRecord_data()
    {
        QTest::addColumn<QJsonObject>("record");
        QTest::addColumn<int>("loginType");
        const QJsonObject uber{{"provider", "UberFreight"}, {"name", "UF"}};
        auto with = [&uber](const QJsonObject &extra) {
            QJsonObject record = uber;
            for (auto it = extra.begin(); it != extra.end(); ++it)
                record.insert(it.key(), it.value());
            return record;
        };
        QTest::newRow("credentials, signed out")
            << with({{"clientId", "uf"}, {"hasClientSecret", true}, {"loggedIn", false}}) << int(LoginType::ClientCredentials);
        QTest::newRow("credentials, signed in")
            << with({{"clientId", "uf"}, {"hasClientSecret", true}, {"loggedIn", true}}) << int(LoginType::OAuth);
        QTest::newRow("no credentials") << with({{"loggedIn", false}}) << int(LoginType::OAuth);
        QTest::newRow("stored secret only") << with({{"hasClientSecret", true}}) << int(LoginType::ClientCredentials);
        QTest::newRow("client id only") << with({{"clientId", "uf"}}) << int(LoginType::ClientCredentials);
        // Other boards keep the type a reset leaves.
        QTest::newRow("Coyote") << QJsonObject{{"provider", "Coyote"}, {"clientId", "c"}, {"hasClientSecret", true}}
                                << int(LoginType::OAuth);
    }
    void loginTypeOfRecord()
    {
        QFETCH(QJsonObject, record);
        QFETCH(int, loginType);
        record.insert("id", uberFreightId.toInt());
        server->script("GET", recordPath(uberFreightId), {QJsonObject{{"body", record}}});
        LoadBoardProviderModel model;
        QSignalSpy typeChanged(&model, &LoadBoardProviderModel::uberFreightLoginTypeChanged);
        QVERIFY(loadAndSettle(model, uberFreightId));
        QCOMPARE(int(model.uberFreightLoginType()), loginType);
        QVERIFY(!typeChanged.isEmpty());
        QCOMPARE(model.loggedIn(), record.value("loggedIn").toBool());
        // The credentials stay as read.
        QCOMPARE(model.clientId(), record.value("clientId").toString());
    }

    // A record naming no known board; a refused load; a refused save.
    void failures()
    {
        server->script("GET", recordPath(uberFreightId),
                       {QJsonObject{{"body", QJsonObject{{"id", uberFreightId.toInt()}, {"provider", "OtherBoard"},
                                                         {"customerId", "abc"}, {"companyId", 0}}}}});
        LoadBoardProviderModel model;
        QVERIFY(loadAndSettle(model, uberFreightId));
        QCOMPARE(int(model.provider()), -1);
        QCOMPARE(LoadBoardProviderModel::providerName(int(model.provider())), QString());
        QCOMPARE(model.companyId(), QString());

        server->script("GET", recordPath(uberFreightId),
                       {QJsonObject{{"status", 500}, {"body", QJsonObject{{"message", "Boards are down"}}}}});
        QVERIFY(loadAndSettle(model, uberFreightId));
        QCOMPARE(model.errorText(), QStringLiteral("Boards are down"));
        QCOMPARE(model.provider(), Provider::None);
        QCOMPARE(model.name(), QString());

        QVERIFY(loadAndSettle(model, uberFreightId));
        model.setName(QStringLiteral("Kept on failure"));
        server->script("PUT", recordPath(uberFreightId),
                       {QJsonObject{{"status", 500}, {"body", QJsonObject{{"message", "Try later"}}}}});
        bool success = true;
        QVERIFY(saveAndWait(model, &success));
        QVERIFY(!success);
        QCOMPARE(model.errorText(), QStringLiteral("Try later"));
        QCOMPARE(model.name(), QStringLiteral("Kept on failure"));
    }

    // The stand-in's own rules: unknown boards, ids that are no numbers and DAT user
    // names that are no e-mail addresses are refused; "loggedIn" is the sign-in's.
    void standInRules_data()
    {
        QTest::addColumn<QJsonObject>("body");
        QTest::addColumn<int>("status");
        QTest::newRow("unknown board") << QJsonObject{{"name", "X"}, {"provider", "OtherBoard"}} << 400;
        QTest::newRow("customer no number") << QJsonObject{{"name", "X"}, {"provider", "Coyote"}, {"customerId", "abc"}}
                                            << 400;
        QTest::newRow("DAT user no e-mail") << QJsonObject{{"name", "X"}, {"provider", "DAT"}, {"clientId", "dat-user"}}
                                            << 400;
        QTest::newRow("DAT user e-mail")
            << QJsonObject{{"name", "X"}, {"provider", "DAT"}, {"clientId", "ops@velquor-freight.example"}} << 200;
        QTest::newRow("loggedIn ignored") << QJsonObject{{"name", "X"}, {"provider", "UberFreight"}, {"loggedIn", true}}
                                          << 200;
    }
    void standInRules()
    {
        QFETCH(QJsonObject, body);
        QFETCH(int, status);
        const StandInServer::Reply created =
            server->call("POST", QStringLiteral("load-board-providers"), QJsonDocument(body).toJson(), admin);
        QCOMPARE(created.status >= 400 ? created.status : 200, status);
        if (status >= 400) {
            const QJsonArray rows = server->call("GET", QStringLiteral("load-board-providers/list"), {}, admin)
                                        .object().value("items").toArray();
            for (const QJsonValue &row : rows)
                QVERIFY(row.toObject().value("name").toString() != QLatin1String("X"));
            return;
        }
        const QString id = QString::number(created.object().value("id").toInteger());
        QVERIFY(!created.object().value("loggedIn").toBool());
        QCOMPARE(server->call("PUT", recordPath(id), R"({"loggedIn":true})", admin).status, 200);
        QVERIFY(!server->call("GET", recordPath(id), {}, admin).object().value("loggedIn").toBool());
        server->call("DELETE", recordPath(id), {}, admin);
    }

    // Only a 302 to a web address counts, and it is never followed.
    void authorize_data()
    {
        QTest::addColumn<QJsonObject>("scripted");
        QTest::addColumn<bool>("success");
        QTest::newRow("stand-in 302") << QJsonObject() << true;
        QTest::newRow("200") << QJsonObject{{"status", 200}, {"body", QJsonObject{}}} << false;
        const QJsonObject elsewhere{{"Location", "http://127.0.0.1:9/x"}};
        QTest::newRow("301") << QJsonObject{{"status", 301}, {"headers", elsewhere}} << false;
        QTest::newRow("307") << QJsonObject{{"status", 307}, {"headers", elsewhere}} << false;
        QTest::newRow("401") << QJsonObject{{"status", 401}} << false;
        QTest::newRow("302 without Location") << QJsonObject{{"status", 302}} << false;
        QTest::newRow("302 to javascript:")
            << QJsonObject{{"status", 302}, {"headers", QJsonObject{{"Location", "javascript:x"}}}} << false;
        QTest::newRow("302 to a file")
            << QJsonObject{{"status", 302}, {"headers", QJsonObject{{"Location", "file:///etc/passwd"}}}} << false;
    }
    void authorize()
    {
        QFETCH(QJsonObject, scripted);
        QFETCH(bool, success);
        LoadBoardProviderModel model;
        QVERIFY(loadAndSettle(model, uberFreightId));
        if (!scripted.isEmpty())
            server->script("GET", recordPath(uberFreightId) + "/login", {scripted});
        model.setConnectButtonEnabled(false);
        model.setProcessing(true);
        QSignalSpy authorized(&model, &LoadBoardProviderModel::uberFreightUrlAuthorized);
        QSignalSpy errors(&model, &EditModel::error);
        model.authorizeUberFreightRedirect();
        QVERIFY(authorized.wait(10000));
        QCOMPARE(authorized.size(), 1);
        QCOMPARE(authorized.first().at(0).toBool(), success);
        const QJsonArray asks = server->journal(QStringLiteral("/login"));
        QCOMPARE(asks.size(), 1);
        // The token and the client headers go with it.
        const QJsonObject headers = asks.first().toObject().value("headers").toObject();
        QVERIFY(headers.value("authorization").toString().startsWith("Bearer "));
        QVERIFY(server->journal(QStringLiteral("uberfreight/authorize")).isEmpty());
        if (success) {
            QVERIFY(authorized.first().at(1).toString().contains("/uberfreight/authorize?state="));
            QVERIFY(model.processing());
            QVERIFY(!model.connectButtonEnabled());
            QVERIFY(errors.isEmpty());
        } else {
            QCOMPARE(authorized.first().at(1).toString(), QString());
            QVERIFY(!model.processing());
            QVERIFY(model.connectButtonEnabled());
            QCOMPARE(errors.size(), 1);
            QCOMPARE(errors.first().first().toString(), QStringLiteral("Could not load login page!"));
        }
    }

    // Nothing listens at the sign-in address.
    void authorizeClosedPort()
    {
        QTcpServer probe;
        QVERIFY(probe.listen(QHostAddress::LocalHost));
        const QString closed = QStringLiteral("http://127.0.0.1:%1").arg(probe.serverPort());
        probe.close();
        server->script("GET", recordPath(uberFreightId), {QJsonObject{{"pass", true}, {"delayMs", 300}}});
        HttpManager *http = HttpManager::instance();
        const QString host = http->host();
        LoadBoardProviderModel model;
        QSignalSpy loaded(&model, &EditModel::loaded);
        model.load(uberFreightId);
        http->setHost(closed);
        const bool filled = loaded.wait(10000);
        http->setHost(host);
        QVERIFY(filled);
        QVERIFY(model.loginUrl().startsWith(closed));
        model.setProcessing(true);
        QSignalSpy authorized(&model, &LoadBoardProviderModel::uberFreightUrlAuthorized);
        QSignalSpy errors(&model, &EditModel::error);
        model.authorizeUberFreightRedirect();
        QVERIFY(authorized.wait(10000));
        QVERIFY(!authorized.first().at(0).toBool());
        QVERIFY(!model.processing());
        QCOMPARE(errors.size(), 1);
        QCOMPARE(errors.first().first().toString(), QStringLiteral("Could not load login page!"));
    }

    // Only the service's own outcome page with "connected" exactly "1" signs in.
    void login_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("loggedIn");
        QTest::newRow("connected") << origin() + "/integrations?connected=1" << true;
        QTest::newRow("refused") << origin() + "/integrations?connected=0" << false;
        QTest::newRow("ten") << origin() + "/integrations?connected=10" << false;
        QTest::newRow("disconnected") << origin() + "/integrations?disconnected=1" << false;
        QTest::newRow("another host") << "https://evil.example/integrations?connected=1" << false;
        const QUrl base = HttpManager::instance()->apiBase();
        QTest::newRow("another port")
            << QStringLiteral("http://%1:%2/integrations?connected=1").arg(base.host()).arg(base.port() + 1) << false;
        QTest::newRow("no host") << "/integrations?connected=1" << false;
    }
    void login()
    {
        QFETCH(QString, url);
        QFETCH(bool, loggedIn);
        LoadBoardProviderModel model;
        model.setProcessing(true);
        model.setConnectButtonEnabled(false);
        QSignalSpy errors(&model, &EditModel::error);
        QSignalSpy changed(&model, &EditModel::dataChanged);
        model.login(url);
        QCOMPARE(model.loggedIn(), loggedIn);
        QVERIFY(!model.processing());
        QVERIFY(model.connectButtonEnabled());
        if (loggedIn) {
            QVERIFY(errors.isEmpty());
            QVERIFY(!changed.isEmpty());
        } else {
            QCOMPARE(errors.size(), 1);
            QCOMPARE(errors.first().first().toString(), QStringLiteral("Failed to connect. Please try again."));
        }
    }

    // The whole sign-in through the stand-in's pages, a used state, then the sign-out.
    void signInAndOut()
    {
        LoadBoardProviderModel model;
        QVERIFY(loadAndSettle(model, uberFreightId));
        QVERIFY(!model.loggedIn());
        QCOMPARE(signInThroughPages(model, "0"), origin() + "/integrations?connected=0");
        QVERIFY(loadAndSettle(model, uberFreightId));
        QVERIFY(!model.loggedIn());

        const QString end = signInThroughPages(model, "1");
        QCOMPARE(end, origin() + "/integrations?connected=1");
        model.login(end);
        QVERIFY(model.loggedIn());
        LoadBoardProviderModel reloaded;
        QVERIFY(loadAndSettle(reloaded, uberFreightId));
        QVERIFY(reloaded.loggedIn());
        QCOMPARE(reloaded.uberFreightLoginType(), LoginType::OAuth);

        // A forged state signs nothing in and changes nothing.
        QVERIFY(QString::fromUtf8(server->call("GET", QStringLiteral("/uberfreight/callback?state=forged&allow=1"))
                                      .header("Location"))
                    .endsWith("connected=0"));

        model.setConnectButtonEnabled(false);
        QSignalSpy enabled(&model, &LoadBoardProviderModel::connectButtonEnabledChanged);
        model.logout();
        // The answer comes on a later pass of the event loop.
        QVERIFY(model.loggedIn());
        QTRY_VERIFY_WITH_TIMEOUT(!model.loggedIn(), 10000);
        QVERIFY(model.connectButtonEnabled());
        QVERIFY(!server->call("GET", recordPath(uberFreightId), {}, admin).object().value("loggedIn").toBool());
        QCOMPARE(StandInServer::bodyOf(server->journal("/logout", "POST").last()), QJsonObject());

        // A refused sign-out keeps the account connected and tells why.
        model.login(signInThroughPages(model, "1"));
        QVERIFY(model.loggedIn());
        server->script("POST", recordPath(uberFreightId) + "/logout",
                       {QJsonObject{{"status", 500}, {"body", QJsonObject{{"message", "Uber Freight is down"}}}}});
        QSignalSpy errors(&model, &EditModel::error);
        model.setConnectButtonEnabled(false);
        model.logout();
        QVERIFY(errors.wait(10000));
        QCOMPARE(errors.first().first().toString(), QStringLiteral("Uber Freight is down"));
        QVERIFY(model.loggedIn());
        QVERIFY(model.connectButtonEnabled());
        server->clearScripts();
        server->call("POST", recordPath(uberFreightId) + "/logout", "{}", admin);
    }

    // The sign-in and sign-out are the administrators'; another board signs in no way.
    void signInRefused()
    {
        const auto dispatcher = StandInServer::sessionHeaders(server->signIn(
            QLatin1String(StandInServer::kDispatcher), server->demoPassword(), QLatin1String(StandInServer::kFreightTenant)));
        QVERIFY(!dispatcher.isEmpty());
        QCOMPARE(server->call("GET", recordPath(uberFreightId) + "/login", {}, dispatcher).status, 403);
        QCOMPARE(server->call("POST", recordPath(uberFreightId) + "/logout", "{}", dispatcher).status, 403);
        QCOMPARE(server->call("PUT", recordPath(uberFreightId), R"({"name":"Stolen"})", dispatcher).status, 403);
        const QString coyote = create({{"name", "Coyote"}, {"provider", "Coyote"}});
        QVERIFY(!coyote.isEmpty());
        QCOMPARE(server->call("GET", recordPath(coyote) + "/login", {}, admin).status, 400);
        server->call("DELETE", recordPath(coyote), {}, admin);
        // An administrator of another tenant reaches no record of this one.
        const auto other = StandInServer::sessionHeaders(server->signIn(
            QLatin1String(StandInServer::kAdministrator), server->demoPassword(), QLatin1String(StandInServer::kLogisticsTenant)));
        QVERIFY(!other.isEmpty());
        QCOMPARE(server->call("GET", recordPath(uberFreightId) + "/login", {}, other).status, 404);
    }

    // An authorization page is good for ten minutes of the server's clock (last:
    // the clock stays moved on).
    void signInStateExpires()
    {
        const StandInServer::Reply login = server->call("GET", recordPath(uberFreightId) + "/login", {}, admin);
        QCOMPARE(login.status, 302);
        const QUrl page(QString::fromUtf8(login.header("Location")));
        QVERIFY(page.path().endsWith("/uberfreight/authorize"));
        const QString state = QUrlQuery(page).queryItemValue("state");
        server->advanceClock(10 * 60 + 1);
        const QByteArray shown = server->call("GET", page.path() + u'?' + page.query()).body;
        QVERIFY2(shown.contains("expired"), shown.constData());
        const QString end = QString::fromUtf8(
            server->call("GET", QStringLiteral("/uberfreight/callback?state=%1&allow=1").arg(state)).header("Location"));
        QVERIFY2(end.endsWith("/integrations?connected=0"), qPrintable(end));
        const auto fresh = StandInServer::sessionHeaders(server->signIn(
            QLatin1String(StandInServer::kAdministrator), server->demoPassword(), QLatin1String(StandInServer::kFreightTenant)));
        QVERIFY(!server->call("GET", recordPath(uberFreightId), {}, fresh).object().value("loggedIn").toBool());
    }
};

QTEST_MAIN(LoadBoardProviderModelTest)
#include "tst_loadboardprovidermodel.moc"
