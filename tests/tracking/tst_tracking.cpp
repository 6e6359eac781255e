// The GPS tracking application's model: the address it opens for host and unit,
// when it signs in (the login page only, over https or from this machine), the
// sign-in script with the access data quoted, and the stand-in's fake
// application accepting the demo account's access data over 127.0.0.1.
#include "../network/networkfixture.h"
#include "core/endpoints/serviceendpoints.h"
#include "gui/models/providers/eldmenumodel.h"
#include "gui/models/tracking/rovilomodel.h"
#include "temporaryhome.h"

#include <QJsonArray>
#include <QNetworkCookieJar>
#include <QUrlQuery>

namespace {

// Stands in for the client's configured default address. The models only build and compare
// addresses from it here, so no request goes out to it.
const QString kDefault = QStringLiteral("https://track.example.com");

// Builds the text runScript is expected to carry. Callers pass both values already escaped, so the
// expectation does not depend on RoviloModel::quoted. The two-argument arg() fills both places in
// one pass, so a login containing "%2" would not be replaced a second time.
QString script(const QString &login, const QString &password)
{
    return QStringLiteral("document.getElementById('mat-input-0').value = '%1';"
                          "document.getElementById('mat-input-1').value = '%2';"
                          "document.getElementsByClassName('login-btn').item(0).click();")
        .arg(login, password);
}

} // namespace

// Qt Test calls a slot once per row of its _data slot. The row tests build a fresh model each
// time, so no address or credentials carry over from one row to the next.
class TrackingTest : public QObject
{
    Q_OBJECT

private slots:
    // An empty expected address means the model refuses the host and keeps having no page.
    void address_data()
    {
        QTest::addColumn<QString>("host");
        QTest::addColumn<QString>("unitId");
        QTest::addColumn<QString>("address");

        QTest::newRow("default overview") << QString() << QString() << kDefault + "/client/trucks";
        // Without a unit, a given host is opened exactly as written. The path /client/trucks is
        // appended to the default address, or to a given host when a unit is named.
        QTest::newRow("host as given") << "https://fleet.example/home" << QString() << "https://fleet.example/home";
        QTest::newRow("unit at the default") << QString() << "T101" << kDefault + "/client/trucks/T101";
        // The unit is percent-encoded before it joins the path: "T 7" becomes "T%207".
        QTest::newRow("unit at the host") << "https://fleet.example" << "T 7" << "https://fleet.example/client/trucks/T%207";
        // The unit id stays one path segment.
        QTest::newRow("unit with a path") << QString() << "1/../x" << kDefault + "/client/trucks/1%2F..%2Fx";
        QTest::newRow("script host") << "javascript:alert(1)" << QString() << QString();
        QTest::newRow("file host") << "file:///etc" << QString() << QString();
        // Naming a unit does not make a refused scheme acceptable.
        QTest::newRow("file host with unit") << "file:///etc" << "T1" << QString();
    }

    void address()
    {
        QFETCH(QString, host);
        QFETCH(QString, unitId);
        QFETCH(QString, address);
        RoviloModel model;
        model.setDefaultHost(kDefault);
        QSignalSpy changed(&model, &RoviloModel::urlPathChanged);
        model.setCredentials("ann", "secret", unitId, host);
        // The fully encoded form keeps %2F and %20 visible; a prettier form could decode
        // characters and hide a wrongly built path.
        QCOMPARE(model.urlPath().toString(QUrl::FullyEncoded), address);
        // A refused host leaves the address empty, as it was at the start, so there is no change
        // to announce.
        QCOMPARE(changed.size(), address.isEmpty() ? 0 : 1);
        // The same values again: no new address.
        model.setCredentials("ann", "secret", unitId, host);
        QCOMPARE(changed.size(), address.isEmpty() ? 0 : 1);
    }

    // Without a default address and a host there is no page.
    void noDefaultNoPage()
    {
        // The variable may be set in the environment the test is started from, so it is removed
        // before the empty case is checked.
        qunsetenv("VELQUOR_ROVILO_HOST");
        QVERIFY(ServiceEndpoints::roviloHost().isEmpty());
        RoviloModel model;
        model.setCredentials("ann", "secret", "T1", QString());
        QVERIFY(model.urlPath().isEmpty());
        qputenv("VELQUOR_ROVILO_HOST", "http://127.0.0.1:9/");
        // The trailing slash is dropped, which lets paths be appended without a double slash. The
        // new value also shows that the variable is read again after the first call.
        QCOMPARE(ServiceEndpoints::roviloHost(), QStringLiteral("http://127.0.0.1:9"));
        // The model was built while the variable was unset and still finds the address, so the
        // default is not fixed at construction.
        model.setCredentials("ann", "secret", QString(), QString());
        QCOMPARE(model.urlPath(), QUrl("http://127.0.0.1:9/client/trucks"));
        qunsetenv("VELQUOR_ROVILO_HOST");
    }

    // The rows pair the host given to the model with the address of the page that was opened;
    // signsIn says whether that page may receive the access data.
    void loginPage_data()
    {
        QTest::addColumn<QString>("host");
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("signsIn");

        QTest::newRow("default login page") << QString() << kDefault + "/client/trucks/login" << true;
        // The login page of a given host is its own address plus "/login", without /client/trucks
        // in between.
        QTest::newRow("host login page") << "https://fleet.example/app" << "https://fleet.example/app/login" << true;
        // Host names compare without regard to case, but paths do not, so "Login" in the next row
        // is a different page.
        QTest::newRow("host in capitals") << QString() << "https://TRACK.example.com/client/trucks/login" << true;
        QTest::newRow("path in another case") << QString() << kDefault + "/client/trucks/Login" << false;
        QTest::newRow("overview") << QString() << kDefault + "/client/trucks" << false;
        // The access data belongs to the given host, so the login page of the default address does
        // not receive it.
        QTest::newRow("login at the default, host given") << "https://fleet.example"
                                                          << kDefault + "/client/trucks/login" << false;
        // The password is typed only into a page nobody can read on the way.
        QTest::newRow("plain http host") << "http://fleet.example" << "http://fleet.example/login" << false;
        // Plain http is accepted for this machine, since that traffic does not leave it. The port
        // is part of the address in both columns.
        QTest::newRow("loopback http") << "http://127.0.0.1:8080" << "http://127.0.0.1:8080/login" << true;
        QTest::newRow("localhost http") << "http://localhost:8080" << "http://localhost:8080/login" << true;
        QTest::newRow("script url") << "javascript:alert(1)" << "javascript:alert(1)/login" << false;
    }

    void loginPage()
    {
        QFETCH(QString, host);
        QFETCH(QString, url);
        QFETCH(bool, signsIn);
        RoviloModel model;
        model.setDefaultHost(kDefault);
        QSignalSpy scripts(&model, &RoviloModel::runScript);
        model.setCredentials("ann", "secret", QString(), host);
        // No page is loaded: the test hands the model the address of a page directly, and the spy
        // shows whether a script was issued in answer.
        model.login(QUrl(url));
        QCOMPARE(scripts.size(), signsIn ? 1 : 0);
        if (signsIn)
            QCOMPARE(scripts.first().first().toString(), script("ann", "secret"));
    }

    // The quoted column is itself written in C++ literals, so "o\\'neil" stands for the script
    // text o\'neil.
    void quoting_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("quoted");

        QTest::newRow("plain") << "fleet@northwind.example" << "fleet@northwind.example";
        QTest::newRow("apostrophe") << "o'neil" << "o\\'neil";
        // The backslash and the apostrophe are escaped independently: a\'b becomes a\\\'b.
        // Escaping the apostrophe alone would give a\\'b, where the doubled backslash leaves the
        // apostrophe free to end the string.
        QTest::newRow("backslash before apostrophe") << "a\\'b" << "a\\\\\\'b";
        QTest::newRow("line breaks") << QString("a\r\nb") << "a\\r\\nb";
        // U+2028 and U+2029 count as line terminators in JavaScript, and before ECMAScript 2019
        // they ended a string literal with a syntax error.
        QTest::newRow("separators") << QString("a") + QChar(0x2028) + "b" + QChar(0x2029) << "a\\u2028b\\u2029";
        QTest::newRow("markup") << "</script><b>" << "</script><b>";
    }

    // Every value comes back whole from the script string, however it is spelled.
    void quoting()
    {
        QFETCH(QString, value);
        QFETCH(QString, quoted);
        QCOMPARE(RoviloModel::quoted(value), quoted);
        QJSEngine engine;
        // A real script engine reads the literal back. A missed escape shows either as a syntax
        // error or as a value that differs from the input.
        const QJSValue read = engine.evaluate(QStringLiteral("'") + RoviloModel::quoted(value) + QStringLiteral("'"));
        QVERIFY2(!read.isError(), qPrintable(read.toString()));
        QCOMPARE(read.toString(), value);
    }

    // The script carries both values quoted, and stays one statement list.
    void scriptText()
    {
        RoviloModel model;
        model.setDefaultHost(kDefault);
        QSignalSpy scripts(&model, &RoviloModel::runScript);
        // The password holds a backslash, an apostrophe and a line feed together, so the escapes
        // are checked in combination and inside the full script.
        model.setCredentials("o'neil", "pa\\ss'\nword", QString(), QString());
        model.login(QUrl(kDefault + "/client/trucks/login"));
        QCOMPARE(scripts.size(), 1);
        QCOMPARE(scripts.first().first().toString(), script("o\\'neil", "pa\\\\ss\\'\\nword"));
    }

    // The fake application sends a stranger to its login page and takes the demo
    // account's login with the password the server keeps for it, and nothing else.
    void fakeApplication()
    {
        // Declaration order matters: locals are destroyed in reverse, so the session ends before
        // the server and the temporary home outlives both.
        TemporaryHome home;
        StandInServer server;
        QVERIFY2(server.isRunning(), qPrintable(server.errorString()));
        prepareClientFor(server);
        ClientSession session(server);
        QVERIFY(session.signIn(server));
        // This second sign-in goes straight to the server to obtain the raw reply, because the
        // provider list is taken from its roviloView entry.
        const QJsonObject granted = server.signIn(QLatin1String(StandInServer::kAdministrator), server.demoPassword(),
                                                  QLatin1String(StandInServer::kFreightTenant));
        // The menu takes its entries from this setting, so it is filled before the menu is built.
        ConfigurationManager::instance().setServerValue(ConfigurationManager::ActiveEldProviders,
                                                        granted.value("roviloView").toArray().toVariantList());
        EldMenuModel menu;
        QVERIFY(menu.rowCount() > 0);
        QSignalSpy finished(&menu, &EldMenuModel::finished);
        menu.retrieveLoginInfo(0);
        QVERIFY(finished.wait(10000));
        const QString host = finished.first().at(1).toString();
        const QString login = finished.first().at(2).toString();
        const QString password = finished.first().at(3).toString();
        QVERIFY2(host.isEmpty(), "the active account leaves the address to the client's default");
        QVERIFY(!password.isEmpty());

        QNetworkAccessManager web;
        // Redirects are not followed, otherwise the 302 status and its Location header could not
        // be checked.
        web.setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
        // Returns the status with the Location header and the body. A request that does not finish
        // in time has no status, which reads as 0 and fails the caller's comparison.
        const auto send = [&](const QByteArray &verb, const QString &path, const QByteArray &body = {}) {
            QNetworkRequest request(QUrl(server.host() + path));
            if (!body.isEmpty())
                request.setHeader(QNetworkRequest::ContentTypeHeader, "application/x-www-form-urlencoded");
            QNetworkReply *reply = web.sendCustomRequest(request, verb, body);
            QSignalSpy done(reply, &QNetworkReply::finished);
            done.wait(10000);
            // Deletion waits for the event loop, so the reply can still be read in the return
            // statement.
            reply->deleteLater();
            return std::pair{reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(),
                             std::pair{reply->rawHeader("Location"), reply->readAll()}};
        };
        // Values are percent-encoded before they enter the query, because QUrlQuery leaves a plus
        // sign as it is and form decoding would read it as a space.
        const auto form = [](const QString &user, const QString &secret) {
            QUrlQuery query;
            query.addQueryItem("login", QString::fromLatin1(QUrl::toPercentEncoding(user)));
            query.addQueryItem("password", QString::fromLatin1(QUrl::toPercentEncoding(secret)));
            return query.toString(QUrl::FullyEncoded).toLatin1();
        };

        // The same truck page is requested before and after signing in. One network manager sends
        // all the requests, so its cookie jar keeps any cookie set in between.
        auto [status, reply] = send("GET", "/client/trucks/T101");
        QCOMPARE(status, 302);
        QCOMPARE(reply.first, QByteArray("/client/trucks/login"));
        std::tie(status, reply) = send("GET", "/client/trucks/login");
        QCOMPARE(status, 200);
        // These are the two field ids and the button class the sign-in script looks up; without
        // them the script would have nothing to fill or press.
        QVERIFY(reply.second.contains("id=\"mat-input-0\"") && reply.second.contains("id=\"mat-input-1\"")
                && reply.second.contains("class=\"login-btn\""));
        // A wrong password is answered with a page and status 200, so the status alone separates
        // it from the 302 of a successful sign-in.
        std::tie(status, reply) = send("POST", "/client/trucks/login", form(login, password + "x"));
        QCOMPARE(status, 200);
        QVERIFY(reply.second.contains("Wrong login or password."));
        std::tie(status, reply) = send("POST", "/client/trucks/login", form(login, password));
        QCOMPARE(status, 302);
        QCOMPARE(reply.first, QByteArray("/client/trucks"));
        std::tie(status, reply) = send("GET", "/client/trucks/T101");
        QCOMPARE(status, 200);
        QVERIFY(reply.second.contains("Truck T101"));
        // The page shows the login as HTML, so the expected text is escaped the same way.
        QVERIFY(reply.second.contains(login.toHtmlEscaped().toUtf8()));
    }
};

QTEST_GUILESS_MAIN(TrackingTest)
#include "tst_tracking.moc"
