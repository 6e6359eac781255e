// REST calls against the stand-in server: headers, bodies, query items,
// retries and back-off, redirects, downloads and the end of a call.
#include "computerzone.h"
#include "core/db/foreignkey.h"
#include "core/network/httpmanager.h"
#include "core/network/httprequest.h"
#include "core/session/httplistrequest.h"
#include "core/settings/configurationmanager.h"
#include "fakehttpscheduler.h"
#include "networkfixture.h"
#include "standinserver.h"
#include "temporaryhome.h"
#include "tlsrelay.h"

#include <QNetworkDiskCache>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTcpServer>
#include <QtTest>

#include <sys/utsname.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>

using Answers = QJsonArray;

// Drives HttpRequest and HttpManager against local HTTP servers and checks both ends of each
// exchange. A typical test scripts the answers for a path, starts a request, waits for its
// finished signal, and then compares the HttpResult with the journal of what the server received.
// Tests about waiting also read the delays that FakeHttpScheduler collected for that request. The
// servers, the TLS relay and the temporary home are made once and shared, so scripts and journals
// are emptied before every data row. The quit test is different: it starts this same program again
// as a child process, which main sends to a function of its own.
class TestHttpRequest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this once before the first test, and init() again before each test function and
    // each data row.
    void initTestCase();
    void init();

    void serverUrls_data();
    void serverUrls();
    void apiBaseUrl_data();
    void apiBaseUrl();
    void mediaCacheFolder_data();
    void mediaCacheFolder();
    void clientHeaders_data();
    void clientHeaders();
    void bodies_data();
    void bodies();
    void multipartLayout();
    void multipartFileName_data();
    void multipartFileName();
    void queryEncoding();
    void retrySchedule_data();
    void retrySchedule();
    void backOffStartsAgainPerSeries();
    void resendsKeepTheirKey();
    void resendsBelongToTheirPost_data();
    void resendsBelongToTheirPost();
    void errorTexts_data();
    void errorTexts();
    void redirects_data();
    void redirects();
    void preLoginHostMove_data();
    void preLoginHostMove();
    void redirectsNeverLowerSecurity_data();
    void redirectsNeverLowerSecurity();
    void downloads_data();
    void downloads();
    void finishedOnceOnTheGuiThread();
    void quitWithCallsInFlight();

private:
    // Members are destroyed in reverse order, so the relay goes before the server whose port it
    // was given, and the home goes last.
    std::unique_ptr<TemporaryHome> m_home;
    std::unique_ptr<StandInServer> m_server;
    // Listens on a port of its own, so its address differs from m_server's and counts as another
    // host.
    std::unique_ptr<StandInServer> m_outside;
    // The stand-in at an "https://" address.
    std::unique_ptr<TlsRelay> m_secure;
};

// Builds what all tests share. A failed check here makes Qt Test skip the whole class, so the
// tests can rely on two running servers.
void TestHttpRequest::initTestCase()
{
    m_home = std::make_unique<TemporaryHome>();
    // The expected offsets in bodies_data() and multipartLayout() rest on this zone: -05:00 in
    // summer and -06:00 in winter. Another zone here would break those rows.
    ConfigurationManager::instance().setServerValue(ConfigurationManager::TimeZone, QStringLiteral("America/Chicago"));
    m_server = std::make_unique<StandInServer>();
    QVERIFY2(m_server->isRunning(), qPrintable(m_server->errorString()));
    // Another host for links to outside storage and for a server that moved.
    m_outside = std::make_unique<StandInServer>();
    QVERIFY2(m_outside->isRunning(), qPrintable(m_outside->errorString()));
    // Needs m_server's port, so it comes after the server. Whether it runs is not checked here:
    // the tests that need it skip themselves when it does not.
    m_secure = std::make_unique<TlsRelay>(m_server->port());
}

// Tests compare exact journal sizes, and a script may repeat without end. Leftovers from the row
// before would spoil the counts or answer the wrong call.
void TestHttpRequest::init()
{
    for (const StandInServer *server : {m_server.get(), m_outside.get()}) {
        server->clearScripts();
        server->clearJournal();
    }
}

// Each row gives the configured host, a URL and whether that URL belongs to the server. Scheme,
// host and port must all agree; the path plays no part.
void TestHttpRequest::serverUrls_data()
{
    QTest::addColumn<QString>("host");
    QTest::addColumn<QString>("url");
    QTest::addColumn<bool>("server");

    // A path without a host is resolved against the server, so it counts as the server's own.
    QTest::newRow("relative path") << "api.example.com" << "orders/5" << true;
    QTest::newRow("same address") << "api.example.com" << "https://api.example.com/api/app/orders" << true;
    // Host names compare without regard to case, and 443 is the default port of https, so this is
    // the same address as the bare host.
    QTest::newRow("host in capitals") << "api.example.com" << "https://API.Example.com:443/x" << true;
    // Begins with the configured host but goes on, so a comparison by prefix would wrongly accept
    // it. The next row does the same for a comparison by ending.
    QTest::newRow("look-alike host") << "api.example.com" << "https://api.example.com.attacker.example/x" << false;
    QTest::newRow("host inside another") << "example.com" << "https://files.example.com/x" << false;
    // A bare host stands for https, so the same name over plain http is a different address.
    QTest::newRow("plain http") << "api.example.com" << "http://api.example.com/x" << false;
    QTest::newRow("other port") << "http://127.0.0.1:8470" << "http://127.0.0.1:8471/x" << false;
    QTest::newRow("scheme and port kept") << "http://127.0.0.1:8470" << "http://127.0.0.1:8470/api/app/x" << true;
}

void TestHttpRequest::serverUrls()
{
    QFETCH(QString, host);
    QFETCH(QString, url);
    QFETCH(bool, server);

    HttpManager manager;
    // isServerUrl() is static and is handed no manager, so the host under test has to reach it
    // through the installed instance.
    HttpManager::setInstance(&manager);
    manager.setHost(host);
    QCOMPARE(HttpRequest::isServerUrl(QUrl(url)), server);
    HttpManager::setInstance(nullptr);
}

void TestHttpRequest::apiBaseUrl_data()
{
    QTest::addColumn<QString>("host");
    QTest::addColumn<QString>("base");

    QTest::newRow("bare host") << "api.example.com" << "https://api.example.com/api/app/";
    QTest::newRow("scheme and port kept") << "http://127.0.0.1:8470" << "http://127.0.0.1:8470/api/app/";
    QTest::newRow("https with port") << "https://api.example.com:8443" << "https://api.example.com:8443/api/app/";
    QTest::newRow("scheme in capitals") << "HTTP://api.example.com" << "https://HTTP://api.example.com/api/app/";
}

void TestHttpRequest::apiBaseUrl()
{
    QFETCH(QString, host);
    QFETCH(QString, base);

    HttpManager manager;
    manager.setHost(host);
    QCOMPARE(manager.apiBaseUrl(), base);
}

// Expected folder names below the cache location. In the last row the dots are escaped along with
// the slashes: ordinary percent-encoding leaves dots alone, and a folder named ".." would still
// lead upwards.
void TestHttpRequest::mediaCacheFolder_data()
{
    QTest::addColumn<QString>("subFolder");
    QTest::addColumn<QString>("folder");

    QTest::newRow("no tenant") << "" << "media";
    QTest::newRow("tenant") << "northwind-freight" << "media/northwind-freight";
    // A tenant id names one folder below the cache, never a way out of it.
    QTest::newRow("path in the id") << "../../.config" << "media/%2E%2E%2F%2E%2E%2F%2Econfig";
}

void TestHttpRequest::mediaCacheFolder()
{
    QFETCH(QString, subFolder);
    QFETCH(QString, folder);

    HttpManager manager;
    manager.setMediaCacheFolder(subFolder);
    // QNetworkDiskCache reports its directory with a closing slash. The first part of the path
    // comes from the application and organisation names set in main().
    QCOMPARE(manager.mediaCache()->cacheDirectory(),
             QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QLatin1Char('/') + folder + QLatin1Char('/'));
    // 500 MiB: 500 * 1024 * 1024 = 524288000.
    QCOMPARE(manager.mediaCache()->maximumCacheSize(), qint64(524288000));
}

// The outside row is signed in on purpose: only with a token and a tenant at hand can the test
// show that they are held back from another host.
void TestHttpRequest::clientHeaders_data()
{
    QTest::addColumn<bool>("signedIn");
    QTest::addColumn<bool>("outside");

    QTest::newRow("before login") << false << false;
    QTest::newRow("signed in") << true << false;
    QTest::newRow("outside link") << true << true;
}

// Sends one GET and reads the headers from the journal of whichever server was addressed. The
// signed-in row then makes a second call under another tenant.
void TestHttpRequest::clientHeaders()
{
    QFETCH(bool, signedIn);
    QFETCH(bool, outside);

    ClientSession session(*m_server);
    if (signedIn)
        QVERIFY(session.signIn(*m_server));
    const StandInServer &target = outside ? *m_outside : *m_server;
    // The API path is written relative, as the request takes it, while the outside path starts
    // with a slash because it does not lie below the API base.
    target.script("GET", outside ? QStringLiteral("/storage/a") : QStringLiteral("probe/headers"),
                  Answers{answer(200, QJsonObject{})});
    HttpRequest request;
    request.get(outside ? m_outside->host() + QStringLiteral("/storage/a") : QStringLiteral("probe/headers"));
    QVERIFY(waitFinished(request).isSuccess());

    const QJsonArray journal = target.journal(outside ? QStringLiteral("/storage/a") : QStringLiteral("probe/headers"));
    QCOMPARE(journal.size(), 1);
    const QJsonValue entry = journal.first();
    // The version header goes to the server even before login. The token and the tenant need both
    // a session and the server's own address.
    QCOMPARE(hasHeader(entry, "X-Client-Version"), !outside);
    QCOMPARE(hasHeader(entry, "Authorization"), signedIn && !outside);
    QCOMPARE(hasHeader(entry, "X-Tenant-ID"), signedIn && !outside);
    if (outside)
        return;
    QCOMPARE(headerOf(entry, "X-Client-Version"), QStringLiteral("10.26.1"));
    // The User-Agent names the running system, so the expected text is built from uname() rather
    // than written out; a fixed text would pass on one machine only.
    struct utsname name;
    QCOMPARE(uname(&name), 0);
    QCOMPARE(headerOf(entry, "User-Agent"), QStringLiteral("Velquor TMS/10.26.1 (%1 %2; %3)")
                                                 .arg(QString::fromLocal8Bit(name.sysname),
                                                      QString::fromLocal8Bit(name.release),
                                                      QString::fromLocal8Bit(name.machine)));
    if (!signedIn)
        return;
    QCOMPARE(headerOf(entry, "X-Tenant-ID"), QLatin1String(StandInServer::kFreightTenant));
    QCOMPARE(headerOf(entry, "Authorization"), QStringLiteral("Bearer ") + session.manager()->accessToken());

    // Another tenant's sign-in: the next call names it, never the one before.
    ConfigurationManager &settings = ConfigurationManager::instance();
    // Kept so that it can be put back: the settings object is shared by all tests in this process.
    const QVariant tenant = settings.getValue(ConfigurationManager::TenantName);
    settings.setValue(ConfigurationManager::TenantName, QStringLiteral("other-tenant"));
    m_server->script("GET", QStringLiteral("probe/headers"), Answers{answer(200, QJsonObject{})});
    HttpRequest again;
    again.get(QStringLiteral("probe/headers"));
    // The outcome is stored instead of checked at once, because QVERIFY returns on failure and
    // would leave the other tenant in the settings for the tests that follow.
    const bool finished = waitFinished(again).isSuccess();
    settings.setValue(ConfigurationManager::TenantName, tenant);
    QVERIFY(finished);
    const QJsonArray calls = m_server->journal(QStringLiteral("probe/headers"));
    // The journal was not cleared in between, so it holds the first call and this one.
    QCOMPARE(calls.size(), 2);
    QCOMPARE(headerOf(calls.last(), "X-Tenant-ID"), QStringLiteral("other-tenant"));
    // Only the tenant setting changed, so the token stays the same. The tenant header is therefore
    // read for each call and not kept from the sign-in.
    QCOMPARE(headerOf(calls.last(), "Authorization"), QStringLiteral("Bearer ") + session.manager()->accessToken());
}

// Rows of verb, payload and the exact JSON text expected on the wire. BULK is this table's own
// word for postBulk(). The text is compared as a string, so keys stand in sorted order and without
// spaces.
void TestHttpRequest::bodies_data()
{
    QTest::addColumn<QString>("verb");
    QTest::addColumn<QVariant>("payload");
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("contentType");
    QTest::addColumn<QByteArray>("computerZone"); // empty: the machine's own

    HttpParams values;
    // A text with a date and a time is treated as a date-time. Its Z is dropped, not converted:
    // 10:00 stays 10:00 and gets Chicago's May offset, -05:00.
    values.insert(QStringLiteral("at"), QStringLiteral("2024-05-01T10:00:00Z"));
    // Marked UTC, yet the reading is kept here too: 08:30 goes out as 08:30 with the January
    // offset, -06:00, and not as 02:30.
    values.insert(QStringLiteral("when"), QDateTime(QDate(2024, 1, 15), QTime(8, 30), Qt::UTC));
    values.insert(QStringLiteral("day"), QDate(2024, 5, 1));
    // An invalid date becomes null, not an empty text.
    values.insert(QStringLiteral("noDay"), QDate());
    // A ForeignKey goes out as a number: "42" becomes 42, and "abc", which is no number, becomes
    // 0. Both "0" and a key that was never set become null.
    values.insert(QStringLiteral("none"), QVariant::fromValue(DB::ForeignKey(QStringLiteral("0"))));
    values.insert(QStringLiteral("empty"), QVariant::fromValue(DB::ForeignKey()));
    values.insert(QStringLiteral("id"), QVariant::fromValue(DB::ForeignKey(QStringLiteral("42"))));
    values.insert(QStringLiteral("code"), QVariant::fromValue(DB::ForeignKey(QStringLiteral("abc"))));
    // Conversion reaches into nested maps and lists. The December time gets -06:00 while the May
    // time beside it gets -05:00, so the offset is looked up for each value.
    values.insert(QStringLiteral("nested"), QVariantMap{{QStringLiteral("at"), QStringLiteral("2024-12-01T10:00:00")},
                                                        {QStringLiteral("list"), QVariantList{1, QStringLiteral("x")}}});
    // A text with a date but no time is not a date-time and stays as it is.
    values.insert(QStringLiteral("text"), QStringLiteral("2024-05-01"));
    // Wall-clock readings kept and labelled with Chicago's offset of that day.
    QTest::newRow("post with values")
        << "POST" << QVariant::fromValue(values)
        << R"({"at":"2024-05-01T10:00:00.000-05:00","code":0,"day":"2024-05-01","empty":null,"id":42,)"
           R"("nested":{"at":"2024-12-01T10:00:00.000-06:00","list":[1,"x"]},"noDay":null,"none":null,)"
           R"("text":"2024-05-01","when":"2024-01-15T08:30:00.000-06:00"})"
        << "application/json" << QByteArray();
    // A text marked literal goes as typed, beside one that is read as a date-time.
    QTest::newRow("literal text")
        << "POST"
        << QVariant::fromValue(HttpParams{{QStringLiteral("body"), HttpParams::literal(QStringLiteral("2024-05-01T10:00:00Z"))},
                                          {QStringLiteral("at"), QStringLiteral("2024-05-01T10:00:00Z")}})
        << R"({"at":"2024-05-01T10:00:00.000-05:00","body":"2024-05-01T10:00:00Z"})" << "application/json" << QByteArray();
    // Without values the body is an empty object, not an empty body, and it is still labelled as
    // JSON.
    QTest::newRow("empty post") << "POST" << QVariant::fromValue(HttpParams()) << "{}" << "application/json" << QByteArray();
    QTest::newRow("empty put") << "PUT" << QVariant::fromValue(HttpParams()) << "{}" << "application/json" << QByteArray();
    QTest::newRow("put") << "PUT" << QVariant::fromValue(HttpParams{{QStringLiteral("a"), 1}}) << R"({"a":1})"
                         << "application/json" << QByteArray();
    // Each entry of the list is converted like a body of its own. The +02:00 is replaced rather
    // than converted, so 10:00 remains 10:00 and becomes -05:00.
    QTest::newRow("bulk")
        << "BULK"
        << QVariant(QVariantList{QVariantMap{{QStringLiteral("id"), QVariant::fromValue(DB::ForeignKey(QStringLiteral("7")))}},
                                 QVariantMap{{QStringLiteral("at"), QStringLiteral("2024-05-01T10:00:00+02:00")}}})
        << R"([{"id":7},{"at":"2024-05-01T10:00:00.000-05:00"}])" << "application/json" << QByteArray();
    QTest::newRow("empty bulk") << "BULK" << QVariant(QVariantList()) << "[]" << "application/json" << QByteArray();

    // A time written without an offset is a company wall-clock reading: where the
    // computer's own clock skips or repeats that hour it is still sent unchanged.
    // Berlin skips 02:00-03:00 on 2025-03-30 and repeats it on 2025-10-26; Chicago does neither then.
    const auto at = [](const char *text) { return QVariant::fromValue(HttpParams{{QStringLiteral("at"), QString::fromLatin1(text)}}); };
    // If the text passed through the computer's local time, 02:30 would not exist in Berlin on
    // that day and would come out shifted. Chicago has been on summer time since 9 March, hence
    // -05:00.
    QTest::newRow("computer's skipped hour") << "POST" << at("2025-03-30T02:30:00")
        << R"({"at":"2025-03-30T02:30:00.000-05:00"})" << "application/json" << QByteArray("Europe/Berlin");
    // A quarter of a second before the gap ends; the milliseconds must survive as well.
    QTest::newRow("computer's skipped hour, milliseconds") << "POST" << at("2025-03-30T02:59:59.250")
        << R"({"at":"2025-03-30T02:59:59.250-05:00"})" << "application/json" << QByteArray("Europe/Berlin");
    // In Berlin 02:30 happens twice on this day. Chicago leaves summer time only on 2 November, so
    // the offset is still -05:00.
    QTest::newRow("computer's repeated hour") << "POST" << at("2025-10-26T02:30:00")
        << R"({"at":"2025-10-26T02:30:00.000-05:00"})" << "application/json" << QByteArray("Europe/Berlin");
}

// Sends each payload through the verb it names and compares path, raw body, content type and key
// with what the server noted.
void TestHttpRequest::bodies()
{
    QFETCH(QString, verb);
    QFETCH(QVariant, payload);
    QFETCH(QString, body);
    QFETCH(QString, contentType);
    QFETCH(QByteArray, computerZone);

    // Declared before the session and the request, so the computer's zone is changed before either
    // exists and the object outlives both. An empty name leaves the machine's zone alone.
    std::optional<ComputerZone> zone;
    if (!computerZone.isEmpty())
        zone.emplace(computerZone);
    ClientSession session(*m_server);
    QVERIFY(session.signIn(*m_server));
    // The trailing star also covers the path that postBulk() makes out of this one.
    m_server->script("*", QStringLiteral("probe/body*"), Answers{answer(200, QJsonObject{})});
    HttpRequest request;
    if (verb == QLatin1String("POST"))
        request.post(QStringLiteral("probe/body"), payload.value<HttpParams>());
    else if (verb == QLatin1String("PUT"))
        request.put(QStringLiteral("probe/body"), payload.value<HttpParams>());
    else
        request.postBulk(QStringLiteral("probe/body"), payload.toList());
    QVERIFY(waitFinished(request).isSuccess());

    const QJsonArray journal = m_server->journal(QStringLiteral("probe/body"));
    QCOMPARE(journal.size(), 1);
    const QJsonObject entry = journal.first().toObject();
    // postBulk() adds "/bulk" to the path it is given; the other verbs use the path unchanged.
    QCOMPARE(entry.value(QStringLiteral("path")).toString(),
             verb == QLatin1String("BULK") ? QStringLiteral("/api/app/probe/body/bulk") : QStringLiteral("/api/app/probe/body"));
    QCOMPARE(entry.value(QStringLiteral("body")).toString(), body);
    QCOMPARE(headerOf(entry, "Content-Type"), contentType);
    // Every POST carries a key the server can recognise it by.
    QCOMPARE(headerOf(entry, "Idempotency-Key").size(), verb == QLatin1String("PUT") ? 0 : 36);
}

// Sends a POST with two files and fields, then a PUT with one field and no file, from the same
// request object. The first body is taken apart by hand, so that the order of the parts and their
// headers are checked on the raw bytes.
void TestHttpRequest::multipartLayout()
{
    ClientSession session(*m_server);
    QVERIFY(session.signIn(*m_server));
    // Two answers, one for each call below.
    m_server->script("*", QStringLiteral("probe/upload"), Answers{answer(200, QJsonObject{}), answer(200, QJsonObject{})});

    HttpParams params;
    // Inserted first and expected last: the order of insertion must not matter.
    params.insert(QStringLiteral("z"), QStringLiteral("last"));
    params.insert(QStringLiteral("list"), QVariantList{1, 2});
    params.insert(QStringLiteral("map"), QVariantMap{{QStringLiteral("k"), QStringLiteral("v")}});
    // A key without a value leaves no part at all, whereas a JSON body sends null for it.
    params.insert(QStringLiteral("skipped"), QVariant::fromValue(DB::ForeignKey()));
    params.insert(QStringLiteral("at"), QStringLiteral("2024-05-01T10:00:00Z"));
    params.insert(QStringLiteral("body"), HttpParams::literal(QStringLiteral("2024-05-01T10:00:00Z")));
    // QMap sorts by key, so a.txt comes first although b.pdf is written first.
    const QMap<QString, QVariant> files{{QStringLiteral("b.pdf"), QByteArray("%PDF-1.4")},
                                        {QStringLiteral("a.txt"), QByteArray("hello")}};
    HttpRequest request;
    // The flag chooses POST when true and PUT when false. The last argument is the form field name
    // that each file part carries.
    request.multipart(QStringLiteral("probe/upload"), files, params, true, QStringLiteral("eldFile"));
    QVERIFY(waitFinished(request).isSuccess());
    request.multipart(QStringLiteral("probe/upload"), {}, {{QStringLiteral("a"), 1}}, false);
    QVERIFY(waitFinished(request).isSuccess());

    const QJsonArray journal = m_server->journal(QStringLiteral("probe/upload"));
    QCOMPARE(journal.size(), 2);
    const QJsonObject post = journal.at(0).toObject();
    QCOMPARE(post.value(QStringLiteral("method")).toString(), QStringLiteral("POST"));
    // The boundary must stand in quotes. The captured text is needed below to find the parts.
    const QRegularExpressionMatch type = QRegularExpression(QStringLiteral("^multipart/form-data; boundary=\"([^\"]+)\"$"))
                                             .match(headerOf(post, "Content-Type"));
    QVERIFY2(type.hasMatch(), qPrintable(headerOf(post, "Content-Type")));
    QCOMPARE(headerOf(post, "Idempotency-Key").size(), 36);

    // The parts in order: files by name, then fields by name, each with its headers.
    const QByteArray raw = QByteArray::fromBase64(post.value(QStringLiteral("bodyBase64")).toString().toLatin1());
    // In a multipart body each boundary line is the boundary from the header with two dashes in
    // front.
    const QByteArray delimiter = "--" + type.captured(1).toLatin1();
    QList<QByteArray> parts;
    // Anything ahead of the first delimiter is no part and is passed over.
    qsizetype from = raw.indexOf(delimiter);
    // Each turn takes the bytes between two delimiters. The closing delimiter starts with the same
    // bytes as the others, so it ends the last part; after it no further one is found and the loop
    // stops.
    while (from >= 0) {
        const qsizetype next = raw.indexOf(delimiter, from + delimiter.size());
        if (next < 0)
            break;
        // Skips the line break after the delimiter (2 bytes) and drops the one before the next (2
        // bytes), hence the 4. With a delimiter of 10 bytes at 0 and a part of 5, the next
        // delimiter is at 19 and the length is 19 - 0 - 10 - 4 = 5.
        parts.append(raw.mid(from + delimiter.size() + 2, next - from - delimiter.size() - 4));
        from = next;
    }
    // Two files and five fields; of the six parameters the empty key is left out.
    QCOMPARE(parts.size(), 7);
    // An empty line parts the headers from the content. Only the first one counts, so content with
    // empty lines of its own stays whole.
    const auto partHeadAndBody = [](const QByteArray &part) {
        const qsizetype split = part.indexOf("\r\n\r\n");
        return qMakePair(part.left(split), part.mid(split + 4));
    };
    const auto first = partHeadAndBody(parts.at(0));
    QVERIFY(first.first.contains("form-data; name=\"eldFile\"; filename=\"a.txt\""));
    QVERIFY(first.first.contains("Content-Length: 5"));
    QVERIFY(first.first.contains("Content-Type: text/plain"));
    QCOMPARE(first.second, QByteArray("hello"));
    const auto second = partHeadAndBody(parts.at(1));
    QVERIFY(second.first.contains("filename=\"b.pdf\""));
    QVERIFY(second.first.contains("Content-Type: application/pdf"));
    QCOMPARE(second.second, QByteArray("%PDF-1.4"));
    // Sorted by name. "at" is read as a date-time and relabelled, while "body" holds the same text
    // marked literal and goes unchanged.
    const QList<QPair<QByteArray, QByteArray>> fields{{"at", "2024-05-01T10:00:00.000-05:00"},
                                                      {"body", "2024-05-01T10:00:00Z"},
                                                      {"list", "[1,2]"},
                                                      {"map", "{\"k\":\"v\"}"},
                                                      {"z", "last"}};
    for (int i = 0; i < fields.size(); ++i) {
        // The two file parts come first, so field i is part i + 2.
        const auto field = partHeadAndBody(parts.at(i + 2));
        QVERIFY2(field.first.contains("form-data; name=\"" + fields.at(i).first + "\""), field.first.constData());
        // Indexes 2 and 3 are the list and the map. They travel as JSON text and say so; plain
        // values carry no such label.
        QCOMPARE(field.first.contains("Content-Type: application/json"), i == 2 || i == 3);
        QCOMPARE(field.second, fields.at(i).second);
    }
    QCOMPARE(journal.at(1).toObject().value(QStringLiteral("method")).toString(), QStringLiteral("PUT"));
    // As with put(), only a POST has a key.
    QVERIFY(!hasHeader(journal.at(1), "Idempotency-Key"));
}

// Each row gives a file name and the filename parameter expected for it. Folders are cut off, a
// quote becomes %22, and line breaks are removed while the text around them stays.
void TestHttpRequest::multipartFileName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("disposition");
    QTest::newRow("path") << "/home/user/Documents/rate conf.pdf" << QByteArray("filename=\"rate conf.pdf\"");
    QTest::newRow("quote") << "a\"b.pdf" << QByteArray("filename=\"a%22b.pdf\"");
    // Left in place, the breaks would start a header line of their own; without them the words are
    // just part of the name.
    QTest::newRow("line breaks") << "a\r\nContent-Type: x\r\n.pdf" << QByteArray("filename=\"aContent-Type: x.pdf\"");
    QTest::newRow("parent step") << "../../etc/passwd" << QByteArray("filename=\"passwd\"");
}

// A file part names only the bare file name, and nothing in it can end its header.
void TestHttpRequest::multipartFileName()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, disposition);
    ClientSession session(*m_server);
    QVERIFY(session.signIn(*m_server));
    m_server->script("*", QStringLiteral("probe/upload"), Answers{answer(200, QJsonObject{})});
    HttpRequest request;
    // Called without a field name, so the part gets the default, "file".
    request.multipart(QStringLiteral("probe/upload"), {{name, QByteArray("x")}});
    QVERIFY(waitFinished(request).isSuccess());
    const QJsonArray journal = m_server->journal(QStringLiteral("probe/upload"));
    QCOMPARE(journal.size(), 1);
    const QByteArray raw = QByteArray::fromBase64(journal.at(0).toObject().value(QStringLiteral("bodyBase64")).toString().toLatin1());
    const QList<QByteArray> lines = raw.split('\n');
    // One file was sent, so exactly one line may begin with this header.
    QCOMPARE(std::count_if(lines.begin(), lines.end(), [](const QByteArray &line) { return line.startsWith("Content-Disposition"); }), 1);
    // The line break at the end belongs to the check: the header must stop right after the closing
    // quote.
    QVERIFY2(raw.contains("form-data; name=\"file\"; " + disposition + "\r\n"), raw.constData());
}

// Sends a query in three ways: as items set on the request, as the extra query of a bulk call, and
// through getWithQuery(). The journal keeps the order of arrival, so indexes 0, 1 and 2 below are
// these calls in turn.
void TestHttpRequest::queryEncoding()
{
    ClientSession session(*m_server);
    QVERIFY(session.signIn(*m_server));
    // The final true keeps the single answer in use for all three calls.
    m_server->script("*", QStringLiteral("probe/query*"), Answers{answer(200, QJsonObject{})}, true);

    HttpRequest request;
    QUrlQuery relations;
    // Adds two items: the relations as compact JSON, and mergeRelations=true for the last
    // argument.
    HttpRequest::setRelations(relations, QJsonObject{{QStringLiteral("users"), true}}, true);
    QList<QPair<QString, QString>> items = relations.queryItems();
    // Every separator in this value must be escaped. A bare & would start a new item, so "a&b c/é"
    // becomes a%26b%20c%2F%C3%A9.
    items.prepend({QStringLiteral("search"), QStringLiteral("a&b c/é")});
    request.setQueryItems(items);
    // Items set on the request replace the query written in the path, so "dropped" must not reach
    // the server.
    request.get(QStringLiteral("probe/query?dropped=1"));
    QVERIFY(waitFinished(request).isSuccess());

    HttpRequest bulk;
    QUrlQuery bulkQuery = relations;
    // "%d" is no valid escape, so the percent sign is meant literally and has to go out as %25.
    bulkQuery.addQueryItem(QStringLiteral("format"), QStringLiteral("c%d"));
    bulk.postBulk(QStringLiteral("probe/query"), {QVariantMap{{QStringLiteral("a"), 1}}}, bulkQuery);
    QVERIFY(waitFinished(bulk).isSuccess());

    HttpRequest list;
    QUrlQuery listQuery;
    // A bare plus is read as a space by many servers, so it must be sent as %2B.
    listQuery.addQueryItem(QStringLiteral("search"), QStringLiteral("a+b"));
    // This is a space already escaped. Escaping it again without decoding it first would send
    // x%2520y.
    listQuery.addQueryItem(QStringLiteral("filter"), QStringLiteral("x%20y"));
    list.getWithQuery(QUrl(QStringLiteral("probe/query/list")), listQuery);
    QVERIFY(waitFinished(list).isSuccess());

    const QJsonArray journal = m_server->journal(QStringLiteral("probe/query"));
    QCOMPARE(journal.size(), 3);
    // Decoded once, encoded once.
    QCOMPARE(journal.at(2).toObject().value(QStringLiteral("query")).toString(),
             QStringLiteral("search=a%2Bb&filter=x%20y"));
    // The encoded form of {"users":true}, followed by the merge flag.
    const QString relationsQuery = QStringLiteral("relations=%7B%22users%22%3Atrue%7D&mergeRelations=true");
    QCOMPARE(journal.at(0).toObject().value(QStringLiteral("query")).toString(),
             QStringLiteral("search=a%26b%20c%2F%C3%A9&") + relationsQuery);
    QCOMPARE(journal.at(1).toObject().value(QStringLiteral("path")).toString(), QStringLiteral("/api/app/probe/query/bulk"));
    QCOMPARE(journal.at(1).toObject().value(QStringLiteral("query")).toString(),
             relationsQuery + QStringLiteral("&format=c%25d"));
}

// Each row lists the answers in turn, the waits in milliseconds expected between attempts, and the
// final status and error. With the repeat column true, the scripted answer is given again and
// again.
void TestHttpRequest::retrySchedule_data()
{
    QTest::addColumn<QString>("verb");
    QTest::addColumn<QJsonArray>("answers");   // none: nobody listens at the server's port
    QTest::addColumn<bool>("repeat");
    QTest::addColumn<QList<qint64>>("delays");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("error");

    const QJsonObject ok = answer(200, QJsonObject{{QStringLiteral("done"), true}});
    const auto tooMany = [](const QString &retryAfter) {
        return answer(429, QJsonValue(QJsonValue::Undefined), QJsonObject{{QStringLiteral("Retry-After"), retryAfter}});
    };
    // The wait starts at 5 s and doubles: 5, 10, 20. The longer rows show that it stops growing at
    // 30 s.
    QTest::newRow("GET 503 three times") << "GET" << Answers{answer(503), answer(503), answer(503), ok} << false
                                         << QList<qint64>{5000, 10000, 20000} << 0 << "";
    // Unlike a refused connection, a 503 or 522 lets a POST be sent again. Both codes belong to
    // one series, so the second wait is 10 s and not 5 s again.
    QTest::newRow("POST 503 is retried") << "POST" << Answers{answer(503), answer(522), ok} << false
                                         << QList<qint64>{5000, 10000} << 0 << "";
    QTest::newRow("GET 502, 503") << "GET" << Answers{answer(502), answer(503), ok} << false
                                  << QList<qint64>{5000, 10000} << 0 << "";
    // The five waits add up to 95 s, and another 30 s would make 125 s, beyond the limit of 120 s.
    // No reply ever came, so the status is 0.
    QTest::newRow("GET refused, given up") << "GET" << Answers{} << false
                                           << QList<qint64>{5000, 10000, 20000, 30000, 30000} << 0
                                           << "The server is temporarily unavailable. Please try again later.";
    // Only the GET above waits for a server that refuses connections; a POST reports it
    // immediately and with a different text.
    QTest::newRow("POST refused fails at once")
        << "POST" << Answers{} << false << QList<qint64>{} << 0 << "Unable to connect to the server";
    // A 504 does not tell whether the call was carried out behind the gateway. The GET is
    // repeated, while the PUT in the next row fails with the server's own message.
    QTest::newRow("GET 504 is retried") << "GET" << Answers{answer(504), ok} << false << QList<qint64>{5000} << 0 << "";
    QTest::newRow("PUT 504 fails")
        << "PUT" << Answers{answer(504, QJsonObject{{QStringLiteral("message"), QStringLiteral("Upstream slow")}})}
        << false << QList<qint64>{} << 504 << "Upstream slow";
    // One second is added to what the server asks for: 7 s becomes 8000 ms. A date is first turned
    // into the time left, so ten seconds ahead becomes 11000 ms.
    QTest::newRow("429 Retry-After 7") << "GET" << Answers{tooMany(QStringLiteral("7")), ok} << false
                                       << QList<qint64>{8000} << 0 << "";
    // No header, a negative number and a date already past all fall back to a series of its own,
    // which starts at 1 s and doubles.
    QTest::newRow("429 without usable Retry-After")
        << "GET" << Answers{answer(429), tooMany(QStringLiteral("-3")), tooMany(QStringLiteral("Tue, 30 Apr 2024 12:00:00 GMT")), ok}
        << false << QList<qint64>{1000, 2000, 4000} << 0 << "";
    // The test clock stands at 2024-05-01 12:00:00 UTC.
    QTest::newRow("429 until a date") << "GET" << Answers{tooMany(QStringLiteral("Wed, 01 May 2024 12:00:10 GMT")), ok}
                                      << false << QList<qint64>{11000} << 0 << "";
    QTest::newRow("503 given up after 120 s")
        << "GET" << Answers{answer(503)} << true << QList<qint64>{5000, 10000, 20000, 30000, 30000} << 503
        << "The server is temporarily unavailable. Please try again later.";
    // A reply that stalls is ended by the manager's transfer timeout.
    const QJsonObject stall{{QStringLiteral("delayMs"), 5000}};
    QTest::newRow("GET stalled is retried") << "GET" << Answers{stall, ok} << false << QList<qint64>{5000} << 0 << "";
    // The timeout cuts off every attempt, so the waits match those of a refused connection and
    // there is no status to report.
    QTest::newRow("GET stalled, given up")
        << "GET" << Answers{stall} << true << QList<qint64>{5000, 10000, 20000, 30000, 30000} << 0
        << "The server is temporarily unavailable. Please try again later.";
    QTest::newRow("PUT stalled fails") << "PUT" << Answers{stall} << false << QList<qint64>{} << 0
                                       << "The server is temporarily unavailable. Please try again later.";
    // The waits add up to 91 s, and another 30 s would make 121 s, past the limit of 120 s. Here
    // the last answer's status is kept.
    QTest::newRow("429 given up after 120 s")
        << "GET" << Answers{answer(429)} << true << QList<qint64>{1000, 2000, 4000, 8000, 16000, 30000, 30000} << 429
        << "Too many requests. Please try again later.";
}

// Runs one call to its end and compares the result, the waits collected by the scheduler and the
// number of requests that arrived.
void TestHttpRequest::retrySchedule()
{
    QFETCH(QString, verb);
    QFETCH(QJsonArray, answers);
    QFETCH(bool, repeat);
    QFETCH(QList<qint64>, delays);
    QFETCH(int, status);
    QFETCH(QString, error);

    // Has to exist before the call starts, since it collects the waits that delaysFor() returns
    // below.
    FakeHttpScheduler scheduler;
    ClientSession session(*m_server);
    QVERIFY(session.signIn(*m_server));
    QTcpServer closed;
    if (answers.isEmpty()) {
        // Without a port number the system picks a free one. The number is read before close(),
        // because a closed server reports port 0, and afterwards nobody listens there.
        QVERIFY(closed.listen(QHostAddress::LocalHost));
        // Set only after signing in, which still needs the real server.
        session.manager()->setHost(QStringLiteral("http://127.0.0.1:%1").arg(closed.serverPort()));
        closed.close();
    }
    // An aborted reply has nothing to read.
    QTest::failOnWarning(QRegularExpression(QStringLiteral("device not open")));
    // Only rows with a stalling answer shorten the timeout: 200 ms ends a reply that takes 5000
    // ms. The other rows keep the usual limit.
    for (const QJsonValue &scripted : std::as_const(answers)) {
        if (scripted.toObject().contains(QStringLiteral("delayMs")))
            session.manager()->apiManager()->setTransferTimeout(200);
    }
    m_server->script(verb.toLatin1(), QStringLiteral("probe/retry"), answers, repeat);
    HttpRequest request;
    if (verb == QLatin1String("GET"))
        request.get(QStringLiteral("probe/retry"));
    else if (verb == QLatin1String("POST"))
        request.post(QStringLiteral("probe/retry"), {{QStringLiteral("a"), 1}});
    else
        request.put(QStringLiteral("probe/retry"), {{QStringLiteral("a"), 1}});
    const HttpResult result = waitFinished(request);
    QCOMPARE(result.error, error);
    // The status is filled in for failures only; a call that succeeds in the end reports 0.
    QCOMPARE(result.status, status);
    QCOMPARE(scheduler.delaysFor(&request), delays);
    const QJsonArray journal = m_server->journal(QStringLiteral("probe/retry"));
    // Each wait is followed by one more attempt, so there is one request more than there are
    // waits. With nobody listening none arrives, however often the call was tried.
    QCOMPARE(journal.size(), answers.isEmpty() ? 0 : delays.size() + 1);
    if (error.isEmpty())
        QCOMPARE(result.firstRow().value(QStringLiteral("done")).toBool(), true);
    // Retries of a POST carry the key of the first attempt.
    for (const QJsonValue &entry : journal)
        QCOMPARE(headerOf(entry, "Idempotency-Key"), headerOf(journal.first(), "Idempotency-Key"));
}

// Two calls from one request object share a script of five answers. The first uses up 503, 503,
// 200 and the second 503, 200.
void TestHttpRequest::backOffStartsAgainPerSeries()
{
    FakeHttpScheduler scheduler;
    ClientSession session(*m_server);
    QVERIFY(session.signIn(*m_server));
    const QJsonObject ok = answer(200, QJsonObject{});
    m_server->script("GET", QStringLiteral("probe/series"), Answers{answer(503), answer(503), ok, answer(503), ok});
    HttpRequest request;
    request.get(QStringLiteral("probe/series"));
    QVERIFY(waitFinished(request).isSuccess());
    request.get(QStringLiteral("probe/series"));
    QVERIFY(waitFinished(request).isSuccess());
    // The scheduler's list covers both calls. The third wait is 5000 and not 20000, so a finished
    // call leaves nothing behind in the back-off. The brackets keep the commas in the list from
    // splitting the macro's arguments.
    QCOMPARE(scheduler.delaysFor(&request), (QList<qint64>{5000, 10000, 5000}));
}

// A POST can ask for a number of resends after a failure. These are separate from the back-off:
// they also follow a 500, and they come at a fixed distance.
void TestHttpRequest::resendsKeepTheirKey()
{
    FakeHttpScheduler scheduler;
    ClientSession session(*m_server);
    QVERIFY(session.signIn(*m_server));
    m_server->script("POST", QStringLiteral("probe/invoices"),
                     Answers{answer(500, QJsonObject{{QStringLiteral("message"), QStringLiteral("Invoice failed")}})}, true);
    HttpRequest request;
    // The last argument allows three resends, which makes four requests in all.
    request.post(QStringLiteral("probe/invoices"), {{QStringLiteral("orderId"), 5}}, 3);
    const HttpResult result = waitFinished(request);
    QCOMPARE(result.error, QStringLiteral("Invoice failed"));
    QCOMPARE(result.status, 500);
    // 100 ms each time, without doubling.
    QCOMPARE(scheduler.delaysFor(&request), (QList<qint64>{100, 100, 100}));
    const QJsonArray journal = m_server->journal(QStringLiteral("probe/invoices"));
    QCOMPARE(journal.size(), 4);
    for (const QJsonValue &entry : journal) {
        QCOMPARE(headerOf(entry, "Idempotency-Key"), headerOf(journal.first(), "Idempotency-Key"));
        // Key and body must both stay the same, or the server could not recognise a resend as the
        // same call.
        QCOMPARE(entry.toObject().value(QStringLiteral("body")).toString(), QStringLiteral("{\"orderId\":5}"));
    }

    // A new call has a key of its own.
    m_server->clearScripts();
    m_server->script("POST", QStringLiteral("probe/invoices"), Answers{answer(200, QJsonObject{})});
    request.post(QStringLiteral("probe/invoices"), {{QStringLiteral("orderId"), 5}});
    QVERIFY(waitFinished(request).isSuccess());
    const QJsonArray after = m_server->journal(QStringLiteral("probe/invoices"));
    // The scripts were cleared but the journal was not: four earlier requests and this one.
    QCOMPARE(after.size(), 5);
    QVERIFY(headerOf(after.last(), "Idempotency-Key") != headerOf(after.first(), "Idempotency-Key"));
}

void TestHttpRequest::resendsBelongToTheirPost_data()
{
    QTest::addColumn<QString>("verb");
    QTest::newRow("GET") << "GET";
    QTest::newRow("PUT") << "PUT";
    QTest::newRow("DELETE") << "DELETE";
}

// The POST is allowed three resends but succeeds at once, so all three are left over when the same
// object makes its next call.
void TestHttpRequest::resendsBelongToTheirPost()
{
    QFETCH(QString, verb);

    FakeHttpScheduler scheduler;
    ClientSession session(*m_server);
    QVERIFY(session.signIn(*m_server));
    m_server->script("POST", QStringLiteral("probe/invoices"), Answers{answer(200, QJsonObject{})});
    const QJsonObject refused = answer(500, QJsonObject{{QStringLiteral("message"), QStringLiteral("Refused")}});
    // Repeats without end, so that wrongly inherited resends would be answered too and show up as
    // extra journal entries.
    m_server->script(verb.toLatin1(), QStringLiteral("probe/later"), Answers{refused}, true);
    HttpRequest request;
    request.post(QStringLiteral("probe/invoices"), {{QStringLiteral("orderId"), 5}}, 3);
    QVERIFY(waitFinished(request).isSuccess());

    // The same object's next call fails once: the POST's resends are not its own.
    if (verb == QLatin1String("GET"))
        request.get(QStringLiteral("probe/later"));
    else if (verb == QLatin1String("PUT"))
        request.put(QStringLiteral("probe/later"), {{QStringLiteral("a"), 1}});
    else
        request.deleteResource(QStringLiteral("probe/later"));
    const HttpResult result = waitFinished(request);
    QCOMPARE(result.error, QStringLiteral("Refused"));
    QCOMPARE(result.status, 500);
    // Neither call waited: the POST succeeded at its first attempt and the later call is not sent
    // again.
    QCOMPARE(scheduler.delaysFor(&request), QList<qint64>{});
    const QJsonArray journal = m_server->journal(QStringLiteral("probe/later"));
    QCOMPARE(journal.size(), 1);
    // The POST's key must not cling to the object either.
    QVERIFY(!hasHeader(journal.first(), "Idempotency-Key"));
}

// The error text is the message from a JSON body if there is one, and otherwise the reason phrase
// of the status. Without a reply it is a fixed text with status 0.
void TestHttpRequest::errorTexts_data()
{
    QTest::addColumn<QJsonObject>("reply");
    QTest::addColumn<bool>("refused");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("error");

    QTest::newRow("message") << answer(409, QJsonObject{{QStringLiteral("message"), QStringLiteral("Order is locked")}})
                             << false << 409 << "Order is locked";
    QTest::newRow("reason phrase") << answer(404, QStringLiteral("not json")) << false << 404 << "Not Found";
    // The body is over 3 MiB and is valid JSON only as a whole, so the message is found only if
    // the error body is read to its end.
    QTest::newRow("message in a long body")
        << answer(422, QJsonObject{{QStringLiteral("message"), QStringLiteral("Too many rows")},
                                   {QStringLiteral("rows"), QString(3 * 1024 * 1024, QLatin1Char('x'))}})
        << false << 422 << "Too many rows";
    QTest::newRow("no server") << QJsonObject() << true << 0 << "Unable to connect to the server";
    // Before login there is no token to renew: the refusal is the answer.
    QTest::newRow("401 before login")
        << answer(401, QJsonObject{{QStringLiteral("message"), QStringLiteral("Wrong e-mail or password.")}}) << false
        << 401 << "Wrong e-mail or password.";
}

// Uses DELETE without signing in, which makes the 401 row a refusal before login.
void TestHttpRequest::errorTexts()
{
    QFETCH(QJsonObject, reply);
    QFETCH(bool, refused);
    QFETCH(int, status);
    QFETCH(QString, error);

    FakeHttpScheduler scheduler;
    ClientSession session(*m_server);
    if (refused) {
        // A port nobody listens on: the connection is refused.
        QTcpServer closed;
        QVERIFY(closed.listen(QHostAddress::LocalHost));
        session.manager()->setHost(QStringLiteral("http://127.0.0.1:%1").arg(closed.serverPort()));
        closed.close();
    } else {
        m_server->script("DELETE", QStringLiteral("probe/error"), Answers{reply});
    }
    HttpRequest request;
    request.deleteResource(QStringLiteral("probe/error"));
    const HttpResult result = waitFinished(request);
    QCOMPARE(result.status, status);
    QCOMPARE(result.error, error);
    QVERIFY(!result.isSuccess());
    QVERIFY(result.firstRow().isEmpty());
    // No row may lead to an attempt to renew the token, the 401 included.
    QVERIFY(m_server->journal(QStringLiteral("auth/refresh-token")).isEmpty());
}

// The count is the number of redirects ahead of the target. A count of -1 stands for a single
// redirect with a relative address.
void TestHttpRequest::redirects_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("outside");
    QTest::addColumn<QString>("error");

    QTest::newRow("one redirect") << 1 << false << "";
    QTest::newRow("relative location") << -1 << false << "";
    QTest::newRow("49 redirects") << 49 << false << "";
    QTest::newRow("the 50th redirect stops") << 50 << false << "Maximum redirects reached! Unable to perform request!";
    QTest::newRow("to outside storage") << 1 << true << "";
}

// Builds a chain: "start" answers 302, "hop" answers 307 to itself as often as needed, and the
// last hop answers 308 to the target. For 49 redirects that is one start and 48 hops, so all three
// codes are followed on the way.
void TestHttpRequest::redirects()
{
    QFETCH(int, count);
    QFETCH(bool, outside);
    QFETCH(QString, error);

    FakeHttpScheduler scheduler;
    ClientSession session(*m_server);
    QVERIFY(session.signIn(*m_server));
    const QString target = outside ? m_outside->host() + QStringLiteral("/storage/target")
                           : count < 0 ? QStringLiteral("/api/app/probe/target")
                                       : m_server->baseUrl() + QStringLiteral("probe/target");
    QJsonArray hops;
    // The start is the first redirect, so count - 1 hops remain; counts of 1 and -1 need none.
    for (int i = 0; i < qMax(count, 1) - 1; ++i)
        hops.append(answer(307, QJsonValue(QJsonValue::Undefined),
                           {{QStringLiteral("Location"), m_server->baseUrl() + QStringLiteral("probe/hop")}}));
    m_server->script("GET", QStringLiteral("probe/start"),
                     Answers{answer(302, QJsonValue(QJsonValue::Undefined), {{QStringLiteral("Location"),
                                                                               count > 1 ? m_server->baseUrl() + QStringLiteral("probe/hop")
                                                                                         : target}})});
    // The last hop is swapped for one that leads out of the loop to the target.
    if (!hops.isEmpty()) {
        hops.removeLast();
        hops.append(answer(308, QJsonValue(QJsonValue::Undefined), {{QStringLiteral("Location"), target}}));
        m_server->script("GET", QStringLiteral("probe/hop"), hops);
    }
    const QJsonObject ok = answer(200, QJsonObject{{QStringLiteral("arrived"), true}});
    m_server->script("GET", QStringLiteral("probe/target"), Answers{ok});
    m_outside->script("GET", QStringLiteral("/storage/target"), Answers{ok});

    HttpRequest request;
    request.get(QStringLiteral("probe/start"));
    const HttpResult result = waitFinished(request);
    QCOMPARE(result.error, error);
    // Stopping at the limit also reports 0, not the code of the last redirect.
    QCOMPARE(result.status, 0);
    const int sent = qMax(count, 1);
    // Counts the requests answered by a redirect. With a count of 50 all 50 are sent, and the last
    // answer is not followed.
    QCOMPARE(m_server->journal(QStringLiteral("probe/start")).size() + m_server->journal(QStringLiteral("probe/hop")).size(),
             qMin(sent, 50));
    if (!error.isEmpty())
        return;
    QVERIFY(result.firstRow().value(QStringLiteral("arrived")).toBool());
    // Both target paths contain "target", so one filter serves either server.
    const QJsonArray arrived = (outside ? *m_outside : *m_server).journal(QStringLiteral("target"));
    QCOMPARE(arrived.size(), 1);
    // The session goes with a redirect on the server and never to another host.
    QCOMPARE(hasHeader(arrived.first(), "Authorization"), !outside);
    QCOMPARE(hasHeader(arrived.first(), "X-Tenant-ID"), !outside);
}

// Before login a redirect may show that the server has moved. Rows differ in the code and in the
// kind of address; "outside" and "secure" are replaced in the test by addresses known only at run
// time.
void TestHttpRequest::preLoginHostMove_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("location");   // "outside": the other server's login
    QTest::addColumn<QString>("error");

    // A plain address is followed for the call but never becomes the host.
    QTest::newRow("301 to a plain address") << 301 << "outside" << "";
    QTest::newRow("302 to a plain address") << 302 << "outside" << "";
    QTest::newRow("relative location") << 301 << "/api/app/auth/login" << "";
    QTest::newRow("no location") << 301 << "" << "Moved Permanently";
    // A secure address is where the server lives from now on; a 301 is kept.
    QTest::newRow("301 to a secure address") << 301 << "secure" << "";
    QTest::newRow("302 to a secure address") << 302 << "secure" << "";
}

// Lets the first login be answered by a redirect and checks three things: that the login still
// succeeds, which host the manager uses afterwards, and which host is written to the settings.
void TestHttpRequest::preLoginHostMove()
{
    QFETCH(int, status);
    QFETCH(QString, location);
    QFETCH(QString, error);

    const bool outside = location == QLatin1String("outside");
    const bool secure = location == QLatin1String("secure");
    // Checked before the relay's address is used; without a running relay the row cannot say
    // anything.
    if (secure && !m_secure->isRunning())
        QSKIP(qPrintable(m_secure->errorString()));
    if (outside)
        location = m_outside->baseUrl() + QStringLiteral("auth/login");
    else if (secure)
        location = m_secure->baseUrl() + QStringLiteral("auth/login");

    FakeHttpScheduler scheduler;
    ClientSession session(*m_server);
    // The setting outlives a row. Writing it here gives each row the same start, even after one
    // that stored the relay's address.
    ConfigurationManager::instance().setValue(ConfigurationManager::ServerHost, m_server->host());
    // Scripted for one call only, so the redirected login gets the server's own reply with a
    // token.
    m_server->script("POST", QStringLiteral("auth/login"),
                     Answers{answer(status, QJsonValue(QJsonValue::Undefined), {{QStringLiteral("Location"), location}})});
    HttpRequest request;
    // The relay passes calls on to m_server, so the secure rows arrive in that server's journal as
    // well.
    const StandInServer &target = outside ? *m_outside : *m_server;
    const HttpParams login{{QStringLiteral("login"), QLatin1String(StandInServer::kAdministrator)},
                           {QStringLiteral("password"), target.demoPassword()},
                           {QStringLiteral("tenant"), QLatin1String(StandInServer::kFreightTenant)}};
    request.post(QStringLiteral("auth/login"), login);
    const HttpResult result = waitFinished(request);
    QCOMPARE(result.error, error);
    // Only a secure address becomes the host in use, whichever of the two codes announced it.
    QCOMPARE(session.manager()->host(), secure ? m_secure->host() : m_server->host());
    // Only the permanent 301 is also written to the settings; after a 302 the old address still
    // stands there.
    QCOMPARE(ConfigurationManager::instance().getStringValue(ConfigurationManager::ServerHost),
             secure && status == 301 ? m_secure->host() : m_server->host());
    if (!error.isEmpty()) {
        QCOMPARE(result.status, status);
        QCOMPARE(m_server->journal(QStringLiteral("auth/login")).size(), 1);
        return;
    }
    // A token shows that the login was sent again as a POST with its body and not turned into a
    // GET.
    QVERIFY(result.json.object().contains(QStringLiteral("token")));
    const QJsonArray sent = m_server->journal(QStringLiteral("auth/login"));
    const QJsonArray arrived = target.journal(QStringLiteral("auth/login"), "POST");
    // Unless the target is the outside server, both the redirected login and its repetition land
    // in the same journal.
    QCOMPARE(arrived.size(), outside ? 1 : 2);
    QCOMPARE(arrived.last().toObject().value(QStringLiteral("body")).toString(),
             sent.first().toObject().value(QStringLiteral("body")).toString());
    // Another host gets the call as it is, without the client's headers.
    QCOMPARE(headerOf(arrived.last(), "Idempotency-Key"), outside ? QString() : headerOf(sent.first(), "Idempotency-Key"));
}

// A redirect from https to plain http is refused with or without a session, while https to https
// is followed.
void TestHttpRequest::redirectsNeverLowerSecurity_data()
{
    QTest::addColumn<bool>("signedIn");
    QTest::addColumn<bool>("plainTarget");
    QTest::addColumn<QString>("error");

    const QString refused =
        QStringLiteral("The server redirected the request from a secure address to an insecure one; the redirect was refused.");
    QTest::newRow("to plain http, signed in") << true << true << refused;
    QTest::newRow("to plain http, before login") << false << true << refused;
    QTest::newRow("to https") << true << false << "";
}

// Reaches the same server by its https and its plain address, so that the scheme decides and not
// what answers behind it.
void TestHttpRequest::redirectsNeverLowerSecurity()
{
    QFETCH(bool, signedIn);
    QFETCH(bool, plainTarget);
    QFETCH(QString, error);

    if (!m_secure->isRunning())
        QSKIP(qPrintable(m_secure->errorString()));
    FakeHttpScheduler scheduler;
    ClientSession session(*m_server);
    if (signedIn)
        QVERIFY(session.signIn(*m_server));
    // Signing in goes over the plain address; only the calls after it use the relay.
    session.manager()->setHost(m_secure->host());
    const QString target = (plainTarget ? m_server->baseUrl() : m_secure->baseUrl()) + QStringLiteral("probe/target");
    m_server->script("GET", QStringLiteral("probe/secure"),
                     Answers{answer(301, QJsonValue(QJsonValue::Undefined), {{QStringLiteral("Location"), target}})});
    m_server->script("GET", QStringLiteral("probe/target"), Answers{answer(200, QJsonObject{})});

    HttpRequest request;
    request.get(QStringLiteral("probe/secure"));
    const HttpResult result = waitFinished(request);
    QCOMPARE(result.error, error);
    // A refused redirect keeps its 301 as the status, unlike a chain that is stopped for its
    // length.
    QCOMPARE(result.status, error.isEmpty() ? 0 : 301);
    // Refused means that the plain address is never contacted, not merely that its answer is
    // thrown away.
    QCOMPARE(m_server->journal(QStringLiteral("probe/target")).size(), plainTarget ? 0 : 1);
    QCOMPARE(session.manager()->host(), m_secure->host());
}

// Forms of the Content-Disposition header and the file name taken from each. The extended form,
// filename*, wins over the plain one, and a missing name gives an empty text.
void TestHttpRequest::downloads_data()
{
    QTest::addColumn<QString>("disposition");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<int>("size");

    // The extended form is percent-encoded UTF-8: %C3%A9 is é.
    QTest::newRow("UTF-8 name") << "attachment; filename*=UTF-8''r%C3%A9sum%C3%A9.pdf" << QString::fromUtf8("résumé.pdf") << 17;
    QTest::newRow("quoted name") << "attachment; filename=\"a b.pdf\"" << "a b.pdf" << 17;
    QTest::newRow("both forms") << "attachment; filename=\"plain.pdf\"; filename*=UTF-8''fancy.pdf" << "fancy.pdf" << 17;
    QTest::newRow("no name") << "inline" << "" << 17;
    // Whatever folders the server names, only the last part is kept.
    QTest::newRow("a path is cut to its name") << "attachment; filename=\"../../.bashrc\"" << ".bashrc" << 17;
    // Many pieces on their way: the body is gathered as it comes.
    QTest::newRow("six megabytes") << "attachment; filename=\"big.pdf\"" << "big.pdf" << 6 * 1024 * 1024 + 7;
}

// Downloads a binary body and then uses the same object for a JSON call, which must show nothing
// of the first result.
void TestHttpRequest::downloads()
{
    QFETCH(QString, disposition);
    QFETCH(QString, fileName);
    QFETCH(int, size);

    ClientSession session(*m_server);
    QVERIFY(session.signIn(*m_server));
    // 15 characters and two control bytes make 17. The length is given so that the bytes are taken
    // as counted.
    QByteArray bytes("%PDF-1.4 binary\x01\x02", 17);
    // Fills longer bodies with a pattern that can be worked out again, so a missing or swapped
    // piece is noticed. The largest product is about 824 million, which still fits an int. Rows of
    // 17 bytes skip the loop.
    for (int i = 17; i < size; ++i)
        bytes.append(char((i * 131) >> 3));
    m_server->script("GET", QStringLiteral("probe/download"),
                     Answers{QJsonObject{{QStringLiteral("bodyBase64"), QString::fromLatin1(bytes.toBase64())},
                                         {QStringLiteral("contentType"), QStringLiteral("application/pdf")},
                                         {QStringLiteral("headers"), QJsonObject{{QStringLiteral("Content-Disposition"), disposition}}}},
                             answer(200, QJsonArray{QJsonObject{{QStringLiteral("id"), 1}}})});
    HttpRequest request;
    request.get(QStringLiteral("probe/download"));
    HttpResult result = waitFinished(request);
    QVERIFY(result.isSuccess());
    QCOMPARE(result.data, bytes);
    QCOMPARE(result.contentLength, quint32(bytes.size()));
    QCOMPARE(result.fileName, fileName);
    // A PDF is delivered as data only and is not parsed as JSON.
    QVERIFY(result.json.isNull());

    request.get(QStringLiteral("probe/download"));
    result = waitFinished(request);
    QVERIFY(result.data.isEmpty());
    QCOMPARE(result.items().size(), 1);
    // This answer has no Content-Disposition, so a name here could only come from the call before.
    QCOMPARE(result.fileName, QString());
}

// Three cases of how a call ends: after a retry and a redirect, after being replaced by another
// call, and after failing before anything is sent.
void TestHttpRequest::finishedOnceOnTheGuiThread()
{
    FakeHttpScheduler scheduler;
    ClientSession session(*m_server);
    QVERIFY(session.signIn(*m_server));
    // The 503 and the redirect back to the same path are steps on the way and must not emit
    // finished themselves.
    m_server->script("GET", QStringLiteral("probe/once"),
                     Answers{answer(503), answer(302, QJsonValue(QJsonValue::Undefined),
                                                 {{QStringLiteral("Location"), QStringLiteral("/api/app/probe/once")}}),
                             answer(200, QJsonArray{QJsonObject{{QStringLiteral("a"), 1}}})});
    // The request deletes itself once it has finished, so it lives on the heap and is held by a
    // QPointer, which turns null when it is gone.
    QPointer<HttpRequest> request = new HttpRequest;
    request->setAutoDelete(true);
    int finishedCount = 0;
    bool onGuiThread = false;
    connect(request, &HttpRequest::finished, this, [&](const HttpResult &result) {
        ++finishedCount;
        onGuiThread = QThread::currentThread() == QCoreApplication::instance()->thread();
        QCOMPARE(result.items().size(), 1); // parsed before delivery
    });
    // Waiting for the deletion rather than for finished leaves room for a second finished to be
    // counted.
    QSignalSpy destroyed(request.data(), &QObject::destroyed);
    request->get(QStringLiteral("probe/once"));
    QVERIFY(request->isBusy());
    QVERIFY(destroyed.wait());
    QCOMPARE(finishedCount, 1);
    QVERIFY(onGuiThread);

    // A call replaced by a new one before it ended is dropped; the new one ends once.
    m_server->script("GET", QStringLiteral("probe/slow"), Answers{QJsonObject{{QStringLiteral("delayMs"), 300}}});
    m_server->script("GET", QStringLiteral("probe/fast"), Answers{answer(200, QJsonObject{})});
    HttpRequest reused;
    QSignalSpy finished(&reused, &HttpRequest::finished);
    reused.get(QStringLiteral("probe/slow"));
    // Started while the slow call is still waiting for its answer, which replaces that call.
    reused.get(QStringLiteral("probe/fast"));
    QVERIFY(finished.wait());
    QVERIFY(!reused.isBusy());
    // Once a later call that outlasts the dropped one has ended, the dropped one
    // has had every chance to come back.
    m_server->script("GET", QStringLiteral("probe/later"), Answers{QJsonObject{{QStringLiteral("delayMs"), 500}}});
    // Its 500 ms outlast the 300 ms of the replaced call. It is a request of its own, so its end
    // is not counted by the spy on the other.
    HttpRequest later;
    later.get(QStringLiteral("probe/later"));
    QVERIFY(!waitFinished(later).error.startsWith(QLatin1Char('<')));
    QCOMPARE(finished.size(), 1);

    // A call that fails inside its verb ends afterwards, never inside the verb.
    auto gone = std::make_unique<HttpManager>();
    HttpManager::setInstance(gone.get());
    HttpRequest orphan;
    // The request was made while the manager existed. The pointer is cleared before the manager is
    // destroyed, so the call below finds none.
    HttpManager::setInstance(nullptr);
    gone.reset();
    QSignalSpy orphanFinished(&orphan, &HttpRequest::finished);
    orphan.get(QStringLiteral("probe/once"));
    // Callers may connect to finished after calling a verb; the signal must wait for the event
    // loop.
    QCOMPARE(orphanFinished.size(), 0);
    QVERIFY(orphanFinished.wait());
    QCOMPARE(orphanFinished.size(), 1);
    QCOMPARE(orphanFinished.constFirst().constFirst().value<HttpResult>().errorString(),
             QStringLiteral("Unable to connect to the server"));
}

// Quits a real process while calls are open. A crash on the way out would end the test program
// itself, so each round runs in a child and is judged by how it ends and what it prints.
void TestHttpRequest::quitWithCallsInFlight()
{
    // Pages that take the pool a moment to parse, so that results are still
    // being parsed or wait for delivery when the child quits.
    QJsonArray items;
    for (int i = 0; i < 400; ++i) {
        items.append(QJsonObject{{QStringLiteral("id"), i},
                                 {QStringLiteral("name"), QStringLiteral("Load %1").arg(i)},
                                 {QStringLiteral("pickupDate"), QStringLiteral("2024-03-01T18:30:00Z")},
                                 {QStringLiteral("customer"), QJsonObject{{QStringLiteral("name"), QStringLiteral("Acme")}}}});
    }
    // Repeats, since 24 calls in each of 50 rounds ask for the same path.
    m_server->script("GET", QStringLiteral("quit/rows"),
                     Answers{answer(200, QJsonObject{{QStringLiteral("items"), items}, {QStringLiteral("total"), 400}})},
                     true);
    // Where the child is caught depends on timing, so one clean round proves little.
    for (int round = 1; round <= 50; ++round) {
        QProcess child;
        // Error output goes straight through, so the text of a qFatal() is seen, while standard
        // output stays readable for the check below.
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--quit-child"), m_server->host()});
        const bool ended = child.waitForFinished(30000);
        // A hanging child is ended and waited for before the checks, because a failed check leaves
        // the function at once.
        if (!ended) {
            child.kill();
            child.waitForFinished();
        }
        const QByteArray output = child.readAllStandardOutput().trimmed();
        QVERIFY2(ended, qPrintable(QStringLiteral("round %1 hung while quitting").arg(round)));
        QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0,
                 qPrintable(QStringLiteral("round %1 ended with %2").arg(round).arg(child.exitCode())));
        // The line is printed after the event loop has returned, so it shows that the child got
        // that far.
        QVERIFY2(output.startsWith("delivered "), output.constData());
    }
}

// The child of quitWithCallsInFlight: starts calls, quits from the first
// finished (deleting some of the other requests there) and returns from main
// while the other results are being parsed or wait for their delivery.
int quitWithCallsInFlightChild(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Velquor TMS"));
    QCoreApplication::setOrganizationName(QStringLiteral("Oxmere"));
    HttpManager::instance()->setHost(QString::fromLocal8Bit(argv[2]));
    // Owns the requests. It is declared after the application, so those still open are deleted
    // before the application goes.
    QObject owner;
    QList<QPointer<HttpRequest>> requests;
    // Holds addresses only for comparison. All requests are made before the first is deleted, so a
    // new one cannot turn up at an old address.
    QSet<const QObject *> deleted;
    int delivered = 0;
    for (int i = 0; i < 24; ++i) {
        // List requests release their results deferred; plain ones at once.
        HttpRequest *request = i % 2 ? new HttpListRequest(&owner) : new HttpRequest(&owner);
        QObject::connect(request, &HttpRequest::finished, &owner, [&, request]() {
            if (deleted.contains(request))
                qFatal("a result was delivered to a deleted request");
            // Only the first result deletes and quits; later ones are just counted.
            if (++delivered > 1)
                return;
            // Every third request: indexes 0, 3 and so on up to 21. Even indexes are plain
            // requests and odd ones list requests, so both kinds are hit.
            for (qsizetype k = 0; k < requests.size(); k += 3) {
                // The request whose signal is being handled is spared, because it is still running
                // code of its own.
                if (requests.at(k) && requests.at(k) != request) {
                    deleted.insert(requests.at(k));
                    delete requests.at(k);
                }
            }
            QCoreApplication::quit();
        });
        // A call never ends inside its verb, so no handler runs before exec() and the list is
        // complete when the first result comes.
        request->get(QStringLiteral("quit/rows"));
        requests.append(request);
    }
    const int code = app.exec();
    std::printf("delivered %d\n", delivered);
    return code;
}

int main(int argc, char *argv[])
{
    // Decided before an application object exists, since the child function makes its own and a
    // process may have only one.
    if (argc == 3 && !std::strcmp(argv[1], "--quit-child"))
        return quitWithCallsInFlightChild(argc, argv);
    QCoreApplication app(argc, argv);
    // The names enter the standard cache and settings paths, so they are set before any test runs.
    QCoreApplication::setApplicationName(QStringLiteral("Velquor TMS"));
    QCoreApplication::setOrganizationName(QStringLiteral("Oxmere"));
    TestHttpRequest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_httprequest.moc"
