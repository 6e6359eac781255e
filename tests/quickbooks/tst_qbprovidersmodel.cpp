// The accounting connection editor against the stand-in over real HTTP: its
// fields in both directions, the type rules, new records, the sign-in request
// and its conclusion, and the sign-out.
#include "../network/networkfixture.h"
#include "editmodelwaits.h"
#include "gui/models/quickbooks/qbprovidersmodel.h"
#include "temporaryhome.h"

#include "gui/models/pickers/comboboxlistmodel.h"

#include "core/network/httpmanager.h"
#include "testwaits.h"

#include <QSignalSpy>
#include <QTcpServer>
#include <QUrlQuery>
#include <QTest>

#include <memory>

class QbProvidersModelTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<TemporaryHome> home;
    // Members are destroyed in reverse order, so the session goes before the server it is signed
    // in to, and the temporary home goes last.
    std::unique_ptr<StandInServer> server;
    std::unique_ptr<ClientSession> session;
    QList<StandInServer::Header> admin;
    QString onlineId;
    QString desktopId;

    // Returns the body of the newest recorded request with this method. With no such request it
    // returns an empty object, in which value() gives undefined for every key.
    QJsonObject lastBody(const QByteArray &method) const
    {
        const QJsonArray calls = server->journal(QStringLiteral("quickbooks-providers"), method);
        return calls.isEmpty() ? QJsonObject() : StandInServer::bodyOf(calls.last());
    }

private slots:
    void initTestCase()
    {
        // These steps build on each other: the client is prepared for a running server, and the
        // headers from the administrator's sign-in are needed for the list call below.
        home = std::make_unique<TemporaryHome>();
        server = std::make_unique<StandInServer>();
        QVERIFY2(server->isRunning(), qPrintable(server->errorString()));
        prepareClientFor(*server);
        admin = StandInServer::sessionHeaders(server->signIn(QLatin1String(StandInServer::kAdministrator),
                                                             server->demoPassword(),
                                                             QLatin1String(StandInServer::kFreightTenant)));
        const QJsonArray rows = server->call("GET", QStringLiteral("quickbooks-providers/list"), {}, admin)
                                    .object().value("items").toArray();
        // The reply carries numeric ids, but the model and the request paths take text, so 7
        // becomes "7". Any type other than "Online" counts as desktop, and when several rows share
        // a kind the last one wins.
        for (const QJsonValue &row : rows) {
            const QString id = QString::number(row.toObject().value("id").toInteger());
            (row.toObject().value("type").toString() == QLatin1String("Online") ? onlineId : desktopId) = id;
        }
        // A failed check in initTestCase makes Qt Test skip the test functions, so none of them
        // runs with an empty id.
        QVERIFY(!onlineId.isEmpty());
        QVERIFY(!desktopId.isEmpty());
    }
    void init()
    {
        // The old session is destroyed before the new one is built. A plain assignment would
        // construct the new session first, and for a moment two would exist.
        session.reset();
        session = std::make_unique<ClientSession>(*server);
        QVERIFY(session->signIn(*server));
        // Cleared after the sign-in, so a test starts with a journal free of the sign-in's own
        // requests and without scripted replies left by the test before.
        server->clearScripts();
        server->clearJournal();
    }

    void defaults()
    {
        QbProvidersModel model;
        // Checked without any load: these are the values of a freshly constructed model, before a
        // record or a sign-in has touched it.
        QCOMPARE(model.type(), QbProvidersModel::Online);
        QVERIFY(model.connectButtonEnabled());
        QVERIFY(!model.processing());
        // "Online" first, then "Desktop".
        QCOMPARE(model.typeModel()->indexOfValue(int(QbProvidersModel::Online)), 0);
        QCOMPARE(model.typeModel()->indexOfValue(int(QbProvidersModel::Desktop)), 1);
        QCOMPARE(model.typeModel()->rowCount(), 2);
    }

    // Each property and its key on the wire: a save sends the property under the
    // key, a reload fills the property from the key.
    void fieldKeys_data()
    {
        QTest::addColumn<QByteArray>("property");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QVariant>("value");
        // Account ids are text in the property and numbers in the request: "42" is set, 42 is
        // sent, and the reload must give "42" again.
        const QVariant id = QStringLiteral("42");
        QTest::newRow("bankAccount") << QByteArray("bankAccount") << "bankAccount" << QVariant("Operating Checking");
        QTest::newRow("invoiceMemo") << QByteArray("invoiceMemo") << "invoiceMemo" << QVariant("Net 30");
        QTest::newRow("invoiceItem") << QByteArray("invoiceItem") << "invoiceItem" << QVariant("Linehaul");
        QTest::newRow("invoiceItemOwner") << QByteArray("invoiceItemOwner") << "invoiceItemOwner" << QVariant("Owner haul");
        QTest::newRow("invoiceItemLease") << QByteArray("invoiceItemLease") << "invoiceItemLease" << QVariant("Lease haul");
        QTest::newRow("fuelCardsAccountId") << QByteArray("fuelCardsAccountId") << "fuelCardsAccountId" << id;
        // From here property and key may differ: the property ends in Owner or Lease, while the
        // key carries that word before AccountId. A key derived from the property name would be
        // wrong.
        QTest::newRow("fuelCardsAccountIdOwner") << QByteArray("fuelCardsAccountIdOwner") << "fuelCardsOwnerAccountId" << id;
        QTest::newRow("fuelCardsAccountIdLease") << QByteArray("fuelCardsAccountIdLease") << "fuelCardsLeaseAccountId" << id;
        // The express code properties travel under moneyCodes keys, which is a different word and
        // not just a different order.
        QTest::newRow("expressCodesAccountId") << QByteArray("expressCodesAccountId") << "moneyCodesAccountId" << id;
        QTest::newRow("expressCodesAccountIdOwner") << QByteArray("expressCodesAccountIdOwner") << "moneyCodesOwnerAccountId" << id;
        QTest::newRow("expressCodesAccountIdLease") << QByteArray("expressCodesAccountIdLease") << "moneyCodesLeaseAccountId" << id;
        QTest::newRow("tollsAccountId") << QByteArray("tollsAccountId") << "tollsAccountId" << id;
        QTest::newRow("tollsAccountIdOwner") << QByteArray("tollsAccountIdOwner") << "tollsOwnerAccountId" << id;
        QTest::newRow("tollsAccountIdLease") << QByteArray("tollsAccountIdLease") << "tollsLeaseAccountId" << id;
        QTest::newRow("paycheckAccountId") << QByteArray("paycheckAccountId") << "paycheckAccountId" << id;
        QTest::newRow("paycheckAccountIdOwner") << QByteArray("paycheckAccountIdOwner") << "paycheckOwnerAccountId" << id;
        QTest::newRow("paycheckAccountIdLease") << QByteArray("paycheckAccountIdLease") << "paycheckLeaseAccountId" << id;
        QTest::newRow("paycheckAccountIdStaff") << QByteArray("paycheckAccountIdStaff") << "paycheckStaffAccountId" << id;
        QTest::newRow("chargesAccountIdStaff") << QByteArray("chargesAccountIdStaff") << "chargesStaffAccountId" << id;
        QTest::newRow("rewriteExisting") << QByteArray("rewriteExisting") << "rewriteExisting" << QVariant(false);
        QTest::newRow("generateInvoice") << QByteArray("generateInvoice") << "generateInvoice" << QVariant(true);
        // The property is singular and the key is plural.
        QTest::newRow("useCheck") << QByteArray("useCheck") << "useChecks" << QVariant(true);
    }
    void fieldKeys()
    {
        QFETCH(QByteArray, property);
        QFETCH(QString, key);
        QFETCH(QVariant, value);
        QbProvidersModel model;
        // The record is loaded first so the save updates an existing record with PUT; a new one
        // would go out as POST. It also supplies the type "Desktop" that is checked in the body
        // below.
        QVERIFY(loadAndSettle(model, desktopId));
        // setProperty returns false for a name the class does not declare as a property, so a
        // misspelt row fails here and not later as a wrong value.
        QVERIFY(model.setProperty(property, value));
        bool success = false;
        QVERIFY(saveAndWait(model, &success));
        QVERIFY2(success, qPrintable(model.errorText()));
        const QJsonObject body = lastBody("PUT");
        // The id belongs to the request path and the signed-in state is not the editor's to write,
        // so neither may appear in the body.
        QVERIFY(!body.contains("id"));
        QVERIFY(!body.contains("loggedIn"));
        QCOMPARE(body.value("type").toString(), QStringLiteral("Desktop"));
        // Account id rows are recognised by their value alone. A text row added with the value
        // "42" would be compared as a number too, so give such rows another value.
        if (value.typeId() == QMetaType::QString && value.toString() == QLatin1String("42"))
            QCOMPARE(body.value(key).toInteger(), 42); // ids go as numbers
        else
            QCOMPARE(body.value(key).toVariant(), value);

        // A second model has never held the value, so what it shows can only have come from the
        // server's reply.
        QbProvidersModel reloaded;
        QVERIFY(loadAndSettle(reloaded, desktopId));
        QCOMPARE(reloaded.property(property), value);
    }

    // Empty ids go as null; a row whose "type" names neither edition reads -1 and saves "".
    void nullIdsAndUnknownType()
    {
        // The scripted record holds an unknown type, a toll account of 0 and no staff paycheck
        // account at all, so one load covers both ways an id can be empty.
        server->script("GET", QStringLiteral("quickbooks-providers/%1").arg(desktopId),
                       {QJsonObject{{"body", QJsonObject{{"id", desktopId.toInt()}, {"type", "Cloud"},
                                                         {"companyId", "abc"}, {"tollsAccountId", 0}}}}});
        QbProvidersModel model;
        QVERIFY(loadAndSettle(model, desktopId));
        QCOMPARE(int(model.type()), -1);
        QCOMPARE(model.tollsAccountId(), QString());
        server->script("PUT", QStringLiteral("quickbooks-providers/%1").arg(desktopId),
                       {QJsonObject{{"body", QJsonObject{}}}});
        bool success = false;
        QVERIFY(saveAndWait(model, &success));
        const QJsonObject body = lastBody("PUT");
        QCOMPARE(body.value("type").toString(), QString());
        // toString() also gives an empty string for null or a missing key. This check proves that
        // the type was really sent as text.
        QVERIFY(body.value("type").isString());
        // isNull() is false for a missing key, so both keys must be present with an explicit null:
        // one was loaded as 0, the other was absent from the reply.
        QVERIFY(body.value("tollsAccountId").isNull());
        QVERIFY(body.value("paycheckStaffAccountId").isNull());
        // Compared as a JSON value because toBool() would turn a missing key into false and hide
        // the omission.
        QCOMPARE(body.value("sandbox"), QJsonValue(false));
    }

    // A new record is posted; the reply gives it its id and sign-in address.
    void newRecord()
    {
        QbProvidersModel model;
        // The id "0" stands for a record that does not exist yet; the model then reports isNew()
        // and saves with POST.
        QVERIFY(loadAndSettle(model, QStringLiteral("0")));
        QVERIFY(model.isNew());
        model.setCompanyId(QStringLiteral("3"));
        model.setType(QbProvidersModel::Desktop);
        bool success = false;
        QVERIFY(saveAndWait(model, &success));
        QVERIFY2(success, qPrintable(model.errorText()));
        QVERIFY(!model.isNew());
        QVERIFY(!lastBody("POST").contains("id"));
        // The address can only be right once the new id has been taken from the reply. With the id
        // 12 the path ends in quickbooks-providers/12/login.
        QCOMPARE(model.loginUrl(),
                 QStringLiteral("%1quickbooks-providers/%2/login").arg(server->baseUrl(), model.itemId()));
        // The server is shared by the whole run, so the extra record is removed again.
        server->call("DELETE", QStringLiteral("quickbooks-providers/%1").arg(model.itemId()), {}, admin);
    }

    // A reload during a sign-in clears the fields but keeps its busy state.
    void reloadKeepsSignInState()
    {
        QbProvidersModel model;
        QVERIFY(loadAndSettle(model, onlineId));
        QVERIFY(model.loggedIn());
        const QString url = model.loginUrl();
        model.setProcessing(true);
        model.setConnectButtonEnabled(false);
        QSignalSpy changed(&model, &EditModel::dataChanged);
        // Deliberately not awaited. The checks that follow run before the event loop can deliver
        // the reply, so they see what load() does at once: loggedIn is cleared, while the busy
        // state, the button and the old sign-in address stay.
        model.load(desktopId);
        QVERIFY(!model.loggedIn());
        QVERIFY(model.processing());
        QVERIFY(!model.connectButtonEnabled());
        QCOMPARE(model.loginUrl(), url);
        // The same record again, this time to the end: filling the fields from the reply must not
        // reset the busy state either.
        QVERIFY(loadAndSettle(model, desktopId));
        QVERIFY(model.processing());
    }

    // Only a 302 with an absolute address counts; it is never followed.
    void authorize_data()
    {
        QTest::addColumn<QJsonObject>("scripted");
        QTest::addColumn<bool>("success");
        QTest::newRow("stand-in 302") << QJsonObject() << true;
        QTest::newRow("200") << QJsonObject{{"status", 200}, {"body", QJsonObject{}}} << false;
        QTest::newRow("301") << QJsonObject{{"status", 301}, {"headers", QJsonObject{{"Location", "http://127.0.0.1:9/x"}}}}
                             << false;
        QTest::newRow("401") << QJsonObject{{"status", 401}} << false;
        QTest::newRow("302 without Location") << QJsonObject{{"status", 302}} << false;
        QTest::newRow("302 relative") << QJsonObject{{"status", 302}, {"headers", QJsonObject{{"Location", "/x"}}}}
                                      << false;
        // The server closes the connection without a word.
        QTest::newRow("connection closed") << QJsonObject{{"drop", true}} << false;
        // The real route refuses a connection that is not an online one.
        QTest::newRow("stand-in refuses a desktop connection") << QJsonObject{{"desktop", true}} << false;
    }
    void authorize()
    {
        QFETCH(QJsonObject, scripted);
        QFETCH(bool, success);
        // The "desktop" marker is meant for this test, not for the server. Taking it out leaves
        // the object empty, so no script is installed and the real route gives the refusal.
        const bool desktop = scripted.take("desktop").toBool();
        QbProvidersModel model;
        QVERIFY(loadAndSettle(model, desktop ? desktopId : onlineId));
        // Qt's transport sends a request again when the connection closed before any
        // answer: every attempt is dropped.
        const bool dropped = scripted.value("drop").toBool();
        // The last argument repeats the script for every attempt. Without it a resent request
        // would get past the single dropped reply and reach the real route.
        if (!scripted.isEmpty())
            server->script("GET", QStringLiteral("quickbooks-providers/%1/login").arg(onlineId), {scripted}, dropped);
        // The test puts the model into the state of a running sign-in itself, so that the failing
        // rows can show it being undone.
        model.setConnectButtonEnabled(false);
        model.setProcessing(true);
        QSignalSpy authorized(&model, &QbProvidersModel::urlAuthorized);
        QSignalSpy errors(&model, &EditModel::error);
        QSignalSpy processing(&model, &QbProvidersModel::processingChanged);
        model.authorizeRedirect();
        QVERIFY(authorized.wait(10000));
        QCOMPARE(authorized.size(), 1);
        QCOMPARE(authorized.first().at(0).toBool(), success);
        if (dropped)
            QVERIFY(!server->journal(QStringLiteral("/login")).isEmpty());
        else
            QCOMPARE(server->journal(QStringLiteral("/login")).size(), 1);
        // Gives a redirect that was wrongly followed time to arrive at the server; checking the
        // journal at once could miss it.
        QTest::qWait(50);
        QVERIFY(server->journal(QStringLiteral("quickbooks/authorize")).isEmpty());
        if (success) {
            QVERIFY(authorized.first().at(1).toString().contains("/quickbooks/authorize?state="));
            // An authorized address is only the halfway point: the model stays busy until login()
            // receives the final address.
            QVERIFY(model.processing());
            QVERIFY(errors.isEmpty());
        } else {
            QCOMPARE(authorized.first().at(1).toString(), QString());
            QVERIFY(!model.processing());
            QVERIFY(model.connectButtonEnabled());
            QCOMPARE(errors.size(), 1);
            QCOMPARE(errors.first().first().toString(), QStringLiteral("Could not load login page!"));
        }
    }

    // Nothing listens at the sign-in address: the failure ends the sign-in.
    void authorizeRefusedConnection()
    {
        // Listening without a port number lets the system pick a free one. Closing the probe again
        // leaves an address where a connection is refused.
        QTcpServer probe;
        QVERIFY(probe.listen(QHostAddress::LocalHost));
        const QString closed = QStringLiteral("http://127.0.0.1:%1").arg(probe.serverPort());
        probe.close();
        // The record's reply is held back while the client's server address changes,
        // so its sign-in address names the closed port.
        server->script("GET", QStringLiteral("quickbooks-providers/%1").arg(onlineId),
                       {QJsonObject{{"pass", true}, {"delayMs", 300}}});
        HttpManager *http = HttpManager::instance();
        const QString host = http->host();
        QbProvidersModel model;
        QSignalSpy loaded(&model, &EditModel::loaded);
        model.load(onlineId);
        http->setHost(closed);
        // The result is kept and checked only after the host is restored. QVERIFY returns from the
        // function on failure, and the shared HttpManager would keep the closed port for the tests
        // that follow.
        const bool filled = loaded.wait(10000);
        http->setHost(host);
        QVERIFY(filled);
        model.setConnectButtonEnabled(false);
        model.setProcessing(true);
        QSignalSpy authorized(&model, &QbProvidersModel::urlAuthorized);
        QSignalSpy errors(&model, &EditModel::error);
        model.authorizeRedirect();
        QVERIFY(authorized.wait(10000));
        QCOMPARE(authorized.size(), 1);
        QVERIFY(!authorized.first().at(0).toBool());
        QVERIFY(!model.processing());
        QVERIFY(model.connectButtonEnabled());
        QCOMPARE(errors.size(), 1);
        QCOMPARE(errors.first().first().toString(), QStringLiteral("Could not load login page!"));
        QVERIFY(server->journal(QStringLiteral("/login")).isEmpty());
    }

    void login_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("loggedIn");
        // Removing the path keeps scheme, host and port, so the addresses below have the same
        // origin as the client's API.
        const QString origin = HttpManager::instance()->apiBase().adjusted(QUrl::RemovePath).toString();
        QTest::newRow("connected") << origin + "/integrations?connected=1" << true;
        QTest::newRow("refused") << origin + "/integrations?connected=0" << false;
    }
    void login()
    {
        QFETCH(QString, url);
        QFETCH(bool, loggedIn);
        QbProvidersModel model;
        model.setProcessing(true);
        model.setConnectButtonEnabled(false);
        QSignalSpy errors(&model, &EditModel::error);
        // The outcome is read from the address itself, so the state can be checked right after the
        // call without waiting for a reply.
        model.login(url);
        QCOMPARE(model.loggedIn(), loggedIn);
        QVERIFY(!model.processing());
        QVERIFY(model.connectButtonEnabled());
        QCOMPARE(errors.size(), loggedIn ? 0 : 1);
    }

    // The whole sign-in through the stand-in's pages, then the sign-out.
    void signInAndOut()
    {
        QbProvidersModel model;
        QVERIFY(loadAndSettle(model, onlineId));
        // The sign-out goes straight to the server, past the model. The second load then brings
        // the signed-out state into the editor as a known starting point.
        server->call("POST", QStringLiteral("quickbooks-providers/%1/logout").arg(onlineId), "{}", admin);
        QVERIFY(loadAndSettle(model, onlineId));
        QVERIFY(!model.loggedIn());
        QSignalSpy authorized(&model, &QbProvidersModel::urlAuthorized);
        model.authorizeRedirect();
        QVERIFY(authorized.wait(10000));
        const QUrl page(authorized.first().at(1).toString());
        // The state text links the authorization page to its callback; it is read from the address
        // the model was given.
        const QString state = QUrlQuery(page).queryItemValue("state");
        // Stands in for the user allowing access on the page. The reply is a redirect whose
        // address carries the outcome.
        const StandInServer::Reply allow =
            server->call("GET", QStringLiteral("/quickbooks/callback?state=%1&allow=1").arg(state));
        QCOMPARE(allow.status, 302);
        // Read as a browser addresses the server: with its port.
        const QUrl outcome(QString::fromUtf8(allow.header("Location")));
        // Only path and query are taken from the redirect; scheme, host and port come from the
        // client's API address.
        const QString end = HttpManager::instance()->apiBase().adjusted(QUrl::RemovePath).toString() + outcome.path()
                            + u'?' + outcome.query();
        QVERIFY(end.contains("integrations?connected=1"));
        model.login(end);
        QVERIFY(model.loggedIn());
        QbProvidersModel reloaded;
        // The first model learned of the sign-in from the address. A fresh load shows that the
        // server recorded it as well.
        QVERIFY(loadAndSettle(reloaded, onlineId));
        QVERIFY(reloaded.loggedIn());
        // A used state text signs nothing in again.
        QVERIFY(QString::fromUtf8(server->call("GET", QStringLiteral("/quickbooks/callback?state=%1&allow=1").arg(state))
                                      .header("Location"))
                    .contains("connected=0"));

        QSignalSpy changed(&model, &EditModel::dataChanged);
        model.setConnectButtonEnabled(false);
        model.logout();
        // The sign-out waits for the server's reply, so the state is polled here. The button is
        // enabled by the time loggedIn turns false.
        QTRY_VERIFY_WITH_TIMEOUT(!model.loggedIn(), 10000);
        QVERIFY(model.connectButtonEnabled());

        // A failed sign-out keeps the state and tells why.
        model.setLoggedIn(true);
        // The sign-out above has really happened, so the signed-in state is set on the model by
        // hand. The message in the 500 reply's body must reach the error signal unchanged.
        server->script("POST", QStringLiteral("quickbooks-providers/%1/logout").arg(onlineId),
                       {QJsonObject{{"status", 500}, {"body", QJsonObject{{"message", "QuickBooks is down"}}}}});
        QSignalSpy errors(&model, &EditModel::error);
        model.setConnectButtonEnabled(false);
        model.logout();
        QVERIFY(errors.wait(10000));
        QCOMPARE(errors.first().first().toString(), QStringLiteral("QuickBooks is down"));
        QVERIFY(model.loggedIn());
        QVERIFY(model.connectButtonEnabled());
        // Leave the demo record signed in for the other cases.
        server->clearScripts();
        // A new sign-in needs a new state text, since the earlier one is used up. The
        // administrator's headers fetch it directly, without the model.
        const QUrl again(QString::fromUtf8(
            server->call("GET", QStringLiteral("quickbooks-providers/%1/login").arg(onlineId), {}, admin).header("Location")));
        QCOMPARE(server->call("GET", QStringLiteral("/quickbooks/callback?state=%1&allow=1")
                                         .arg(QUrlQuery(again).queryItemValue("state"))).status, 302);
    }

    // Writes and the sign-in are the administrators'; no reply carries a token.
    void dispatcherRefused()
    {
        // These requests skip the editor, so the refusals tested here are the server's own and do
        // not depend on what the client offers a dispatcher.
        const auto dispatcher = StandInServer::sessionHeaders(server->signIn(
            QLatin1String(StandInServer::kDispatcher), server->demoPassword(), QLatin1String(StandInServer::kFreightTenant)));
        QVERIFY(!dispatcher.isEmpty());
        // Only the service's staff turn the sandbox on, administrators neither.
        QCOMPARE(server->call("PUT", QStringLiteral("quickbooks-providers/%1").arg(desktopId), R"({"sandbox":true})", admin)
                     .status, 403);
        // Sending false must be accepted: the editor's save includes the sandbox key even when it
        // is off, and a refusal would block an administrator's ordinary save.
        QVERIFY(server->call("PUT", QStringLiteral("quickbooks-providers/%1").arg(desktopId), R"({"sandbox":false})", admin)
                    .status < 300);
        const QByteArray body = R"({"bankAccount":"Stolen"})";
        QVERIFY(server->call("PUT", QStringLiteral("quickbooks-providers/%1").arg(desktopId), body, dispatcher).status >= 400);
        QVERIFY(server->call("GET", QStringLiteral("quickbooks-providers/%1/login").arg(onlineId), {}, dispatcher).status >= 400);
        QVERIFY(server->call("POST", QStringLiteral("quickbooks-providers/%1/logout").arg(onlineId), "{}", dispatcher).status >= 400);
        const StandInServer::Reply record = server->call("GET", QStringLiteral("quickbooks-providers/%1").arg(onlineId), {}, admin);
        // The quotes matter: the first pattern matches only a string that is exactly token, the
        // second any that ends in refreshToken.
        QVERIFY(!record.body.contains("\"token\""));
        QVERIFY(!record.body.contains("refreshToken\""));
    }
};

// Supplies main() and runs the private slots. The moc include after it is needed because a class
// with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(QbProvidersModelTest)
#include "tst_qbprovidersmodel.moc"
