// The session against the stand-in server: tokens and their claims, the
// refresh cycle with its waiting requests and replay pace, the end of a
// session, the event stream, server jobs and cached media.
#include "core/network/httpmanager.h"
#include "core/network/httprequest.h"
#include "core/rights/rightschecker.h"
#include "core/settings/configurationmanager.h"
#include "fakehttpscheduler.h"
#include "networkfixture.h"
#include "standinserver.h"
#include "temporaryhome.h"
#include "testwaits.h"

#include <QNetworkDiskCache>
#include <QRegularExpression>
#include <QTcpServer>
#include <QtTest>

#include <memory>

using Answers = QJsonArray;

namespace {

constexpr int kHour = 3600 * 1000;
const char kExpired[] = "Your session has expired. Please login again.";

QString fakeToken(const QByteArray &claims)
{
    return QStringLiteral("header.%1.signature").arg(QString::fromLatin1(claims.toBase64()));
}

// Waits until the manager has delivered an event with this action.
bool waitForEvent(QSignalSpy &events, int action)
{
    const auto seen = [&]() {
        for (const QList<QVariant> &event : std::as_const(events)) {
            if (event.constFirst().toInt() == action)
                return true;
        }
        return false;
    };
    while (!seen()) {
        if (!events.wait(5000))
            return false;
    }
    return true;
}

// Notes every reply the network manager finishes ("DELETE /api/app/jobs/...")
// as it ends, so that a test can wait for one.
class ReplyWatcher
{
public:
    explicit ReplyWatcher(QNetworkAccessManager *manager)
        : m_spy(manager, &QNetworkAccessManager::finished)
    {
        QObject::connect(manager, &QNetworkAccessManager::finished, &m_context, [this](QNetworkReply *reply) {
            static const QHash<int, QString> verbs{{QNetworkAccessManager::GetOperation, QStringLiteral("GET")},
                                                   {QNetworkAccessManager::DeleteOperation, QStringLiteral("DELETE")},
                                                   {QNetworkAccessManager::PostOperation, QStringLiteral("POST")},
                                                   {QNetworkAccessManager::PutOperation, QStringLiteral("PUT")}};
            m_ended.append(verbs.value(reply->operation(), QStringLiteral("OTHER")) + QLatin1Char(' ')
                           + reply->request().url().path());
        });
    }

    // Waits until `count` replies have ended whose note contains `part`.
    bool waitFor(const QString &part, int count = 1)
    {
        while (m_ended.filter(part).size() < count) {
            if (!m_spy.wait(5000))
                return false;
        }
        return true;
    }

private:
    QObject m_context;
    QSignalSpy m_spy;
    QStringList m_ended;
};

} // namespace

class TestHttpSession : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void tokenValidity();
    void claims_data();
    void claims();
    void refreshServesEveryWaiterAtAPace();
    void refreshAttempts_data();
    void refreshAttempts();
    void replayAfterUnauthorized_data();
    void replayAfterUnauthorized();
    void sessionEndWhileRefreshing();

    void streamDeliversEvents();
    void streamReconnectsWithLastEventId();
    void streamReopensHoldNoConnection();
    void streamRefreshesOnUnauthorized_data();
    void streamRefreshesOnUnauthorized();
    void streamFailuresEndTheSession_data();
    void streamFailuresEndTheSession();

    void jobs_data();
    void jobs();
    void realJobProgressAndCancel();

    void mediaCache();
    void outsideLinks_data();
    void outsideLinks();

signals:
    void requestFinished(const HttpResult &result);

private:
    std::unique_ptr<TemporaryHome> m_home;
    std::unique_ptr<StandInServer> m_server;
    std::unique_ptr<StandInServer> m_outside;
};

void TestHttpSession::initTestCase()
{
    m_home = std::make_unique<TemporaryHome>();
    ConfigurationManager::instance().setServerValue(ConfigurationManager::TimeZone, QStringLiteral("America/Chicago"));
    m_server = std::make_unique<StandInServer>();
    QVERIFY2(m_server->isRunning(), qPrintable(m_server->errorString()));
    m_outside = std::make_unique<StandInServer>(StandInServer::Options{.seedDemo = false});
    QVERIFY2(m_outside->isRunning(), qPrintable(m_outside->errorString()));
}

void TestHttpSession::init()
{
    for (const StandInServer *server : {m_server.get(), m_outside.get()}) {
        server->clearScripts();
        server->clearJournal();
    }
}

void TestHttpSession::tokenValidity()
{
    FakeHttpScheduler scheduler(false);
    HttpManager manager;
    manager.setHost(QStringLiteral("http://127.0.0.1:9"));
    QVERIFY(!manager.isTokenValid());
    manager.setTokens({{QStringLiteral("accessToken"), QStringLiteral("a.b.c")}, {QStringLiteral("expiresIn"), 60}});
    QCOMPARE(manager.tokenGeneration(), quint64(1));
    scheduler.advance(59999);
    QVERIFY(manager.isTokenValid());
    scheduler.advance(1);
    QVERIFY(!manager.isTokenValid()); // the token's time plus its lifetime is now: expired
    manager.setTokens({{QStringLiteral("accessToken"), QStringLiteral("a.b.c")}});
    QCOMPARE(manager.tokenGeneration(), quint64(2));
    QVERIFY(!manager.isTokenValid()); // no lifetime: expired at once
}

void TestHttpSession::claims_data()
{
    QTest::addColumn<QString>("token");
    QTest::addColumn<int>("userType");
    QTest::addColumn<bool>("firstRight");
    QTest::addColumn<bool>("switches");

    const QByteArray claims = R"({"userType":2,"userRights":"80","customerParseEnable":true,"smsEnabled":true,"emailEnabled":true})";
    QTest::newRow("claims") << fakeToken(claims) << 2 << true << true;
    QString unpadded = fakeToken(claims);
    unpadded.remove(QLatin1Char('='));
    QTest::newRow("without padding, stray characters") << unpadded.replace(QStringLiteral("header."), QStringLiteral("header.*!"))
                                                       << 2 << true << true;
    // Signed tokens use the URL-safe alphabet; these claims need its "-" and "_".
    const QByteArray urlClaims = R"({"userType":3,"userRights":"80","note":"??>>~~","smsEnabled":true,"emailEnabled":true,"customerParseEnable":true})";
    const QByteArray urlPayload = urlClaims.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
    QVERIFY(urlPayload.contains('-') && urlPayload.contains('_'));
    QTest::newRow("base64url") << QStringLiteral("header.%1.signature").arg(QString::fromLatin1(urlPayload)) << 3 << true
                               << true;
    QTest::newRow("two parts") << QStringLiteral("header.") + QString::fromLatin1(claims.toBase64()) << 0 << false << false;
    QTest::newRow("no JSON") << fakeToken("not json") << 0 << false << false;
}

void TestHttpSession::claims()
{
    QFETCH(QString, token);
    QFETCH(int, userType);
    QFETCH(bool, firstRight);
    QFETCH(bool, switches);

    FakeHttpScheduler scheduler(false);
    HttpManager manager;
    manager.setHost(QStringLiteral("http://127.0.0.1:9"));
    manager.setTokens({{QStringLiteral("accessToken"), token}, {QStringLiteral("expiresIn"), 60}});
    QCOMPARE(RightsChecker::instance().userType(), userType);
    QCOMPARE(RightsChecker::instance().hasRight(RightsChecker::Right(0)), firstRight);
    const ConfigurationManager &config = ConfigurationManager::instance();
    for (const auto name : {ConfigurationManager::CustomerParseEnable, ConfigurationManager::SmsEnabled,
                            ConfigurationManager::EmailEnabled})
        QCOMPARE(config.getValue(name), QVariant(switches));
}

void TestHttpSession::refreshServesEveryWaiterAtAPace()
{
    FakeHttpScheduler scheduler(false);
    ClientSession session(*m_server);
    QVERIFY(session.signIn(*m_server));
    m_server->script("GET", QStringLiteral("probe/waiter"), Answers{answer(200, QJsonObject{})}, true);
    scheduler.advance(kHour); // the access token has run out

    QTest::ignoreMessage(QtInfoMsg, QRegularExpression(QStringLiteral(
        "^Auth refresh started: cycle=1, attempt=1, requestId=\"[0-9a-f-]{36}\", waiters=1$")));
    QTest::ignoreMessage(QtInfoMsg, QRegularExpression(QStringLiteral(
        "^Auth refresh finished: cycle=1, attempt=1, requestId=\"[0-9a-f-]{36}\", status=200, networkError=0, "
        "networkErrorText=\".*\", durationMs=\\d+, waiters=8$")));
    QObject owner;
    QSignalSpy finished(this, &TestHttpSession::requestFinished);
    QList<HttpRequest *> requests;
    for (int i = 0; i < 8; ++i) {
        auto *request = new HttpRequest(&owner);
        connect(request, &HttpRequest::finished, this, &TestHttpSession::requestFinished);
        request->get(QStringLiteral("probe/waiter"));
        requests.append(request);
    }
    QSignalSpy refreshed(session.manager(), &HttpManager::accessTokenRefreshed);
    QVERIFY(refreshed.wait());
    QCOMPARE(refreshed.constFirst().constFirst().toString(), QString());
    QCOMPARE(session.manager()->tokenGeneration(), quint64(2));

    // Every waiter hears the outcome (queued) and joins the replay queue,
    // which starts on the next pass of the event loop.
    QSignalSpy scheduled(&scheduler, &FakeHttpScheduler::scheduled);
    QVERIFY(scheduled.wait());
    QCoreApplication::processEvents();
    QCOMPARE(scheduler.pendingDelaysFor(session.manager()), QList<qint64>{0});
    // A waiter deleted meanwhile is dropped from the queue but counts in its tick.
    delete requests.takeAt(2);
    QCOMPARE(scheduler.fireNext(), 0);
    while (finished.size() < 4)
        QVERIFY(finished.wait());
    // The other three wait for the next tick, 500 ms later.
    QCOMPARE(scheduler.pendingDelaysFor(session.manager()), QList<qint64>{500});
    QCOMPARE(m_server->journal(QStringLiteral("probe/waiter")).size(), 4);
    QCOMPARE(scheduler.fireNext(), 500);
    while (finished.size() < 7)
        QVERIFY(finished.wait());
    QCOMPARE(scheduler.pendingCount(), 0);
    for (const QList<QVariant> &result : std::as_const(finished))
        QVERIFY(result.constFirst().value<HttpResult>().isSuccess());

    QCOMPARE(m_server->journal(QStringLiteral("auth/refresh-token")).size(), 1);
    const QJsonArray calls = m_server->journal(QStringLiteral("probe/waiter"));
    QCOMPARE(calls.size(), 7);
    QCOMPARE(requests.size(), 7);
    for (const QJsonValue &call : calls)
        QCOMPARE(headerOf(call, "Authorization"), QStringLiteral("Bearer ") + session.manager()->accessToken());
}

void TestHttpSession::refreshAttempts_data()
{
    QTest::addColumn<QJsonArray>("answers");
    QTest::addColumn<bool>("repeat");
    QTest::addColumn<QList<qint64>>("delays");
    QTest::addColumn<QString>("error");
    QTest::addColumn<bool>("sessionEnds");

    const QJsonObject pass{{QStringLiteral("pass"), true}};
    // A renewal ends with the replay tick (0 ms) of the waiting call.
    QTest::newRow("failures, then renewed") << Answers{answer(500), answer(502), answer(503), pass} << false
                                            << QList<qint64>{1000, 2000, 5000, 0} << "" << false;
    QTest::newRow("200 without a token is a failure") << Answers{answer(200, QJsonObject{}), pass} << false
                                                      << QList<qint64>{1000, 0} << "" << false;
    QTest::newRow("refused 401") << Answers{answer(401)} << false << QList<qint64>{} << kExpired << true;
    QTest::newRow("refused 404") << Answers{answer(404)} << false << QList<qint64>{} << kExpired << true;
    QList<qint64> sixty{1000, 2000, 5000};
    while (sixty.size() < 59)
        sixty.append(10000);
    QTest::newRow("60 failed attempts") << Answers{answer(500)} << true << sixty
                                        << "Server timeout. Please try again later." << false;
}

void TestHttpSession::refreshAttempts()
{
    QFETCH(QJsonArray, answers);
    QFETCH(bool, repeat);
    QFETCH(QList<qint64>, delays);
    QFETCH(QString, error);
    QFETCH(bool, sessionEnds);

    FakeHttpScheduler scheduler;
    ClientSession session(*m_server);
    QVERIFY(session.signIn(*m_server));
    ConfigurationManager::instance().setSessionOpen(true);
    const QString oldToken = session.manager()->accessToken();
    const QString oldRefreshToken = session.manager()->refreshToken();
    m_server->script("POST", QStringLiteral("auth/refresh-token"), answers, repeat);
    m_server->script("GET", QStringLiteral("probe/afterRefresh"), Answers{answer(200, QJsonObject{})});
    scheduler.advance(kHour);
    scheduler.forget();

    QSignalSpy logout(&ConfigurationManager::instance(), &ConfigurationManager::serverLogout);
    HttpRequest request;
    request.get(QStringLiteral("probe/afterRefresh"));
    const HttpResult result = waitFinished(request, 30000);
    QCOMPARE(result.error, error);
    QCOMPARE(result.status, 0);
    QCOMPARE(scheduler.delaysFor(session.manager()), delays);

    const QJsonArray attempts = m_server->journal(QStringLiteral("auth/refresh-token"));
    QCOMPARE(attempts.size(), delays.size() - delays.count(0) + 1);
    for (const QJsonValue &attempt : attempts) {
        // One key for every attempt of the cycle, the refresh token in the body, no bearer.
        QCOMPARE(headerOf(attempt, "Idempotency-Key"), headerOf(attempts.first(), "Idempotency-Key"));
        QVERIFY(!hasHeader(attempt, "Authorization"));
        QCOMPARE(headerOf(attempt, "X-Tenant-ID"), QLatin1String(StandInServer::kFreightTenant));
        QCOMPARE(attempt.toObject().value(QStringLiteral("body")).toString(),
                 QStringLiteral("{\"refreshToken\":\"%1\"}").arg(oldRefreshToken));
    }
    QCOMPARE(session.manager()->sessionClosed(), sessionEnds);
    QCOMPARE(logout.size(), sessionEnds ? 1 : 0);
    if (sessionEnds) {
        QCOMPARE(logout.constFirst().constFirst().toString(), QLatin1String(kExpired));
        QVERIFY(!ConfigurationManager::instance().sessionOpen());
        // A call made after the end fails at once.
        HttpRequest late;
        late.get(QStringLiteral("probe/afterRefresh"));
        QCOMPARE(waitFinished(late).error, QLatin1String(kExpired));
    } else if (!error.isEmpty()) {
        QCOMPARE(session.manager()->accessToken(), oldToken);
        QVERIFY(!session.manager()->refreshInProgress());
    } else {
        QCOMPARE(session.manager()->tokenGeneration(), quint64(2));
    }
}

void TestHttpSession::replayAfterUnauthorized_data()
{
    QTest::addColumn<QJsonArray>("answers");
    QTest::addColumn<bool>("renewMeanwhile");
    QTest::addColumn<int>("refreshes");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("error");

    const QJsonObject ok = answer(200, QJsonObject{{QStringLiteral("ok"), true}});
    QTest::newRow("401, refreshed, replayed") << Answers{answer(401), ok} << false << 1 << 0 << "";
    QTest::newRow("401 twice") << Answers{answer(401), answer(401)} << false << 1 << 401
                               << "Unable to authorize the request after refreshing the session.";
    QJsonObject slow401 = answer(401);
    slow401.insert(QStringLiteral("delayMs"), 400);
    QTest::newRow("token renewed while the call was out") << Answers{slow401, ok} << true << 0 << 0 << "";
}

void TestHttpSession::replayAfterUnauthorized()
{
    QFETCH(QJsonArray, answers);
    QFETCH(bool, renewMeanwhile);
    QFETCH(int, refreshes);
    QFETCH(int, status);
    QFETCH(QString, error);

    FakeHttpScheduler scheduler;
    ClientSession session(*m_server);
    QVERIFY(session.signIn(*m_server));
    m_server->script("GET", QStringLiteral("probe/unauthorized"), answers);
    HttpRequest request;
    request.get(QStringLiteral("probe/unauthorized"));
    if (renewMeanwhile)
        QVERIFY(session.signIn(*m_server));
    const HttpResult result = waitFinished(request);
    QCOMPARE(result.error, error);
    QCOMPARE(result.status, status);
    QCOMPARE(m_server->journal(QStringLiteral("auth/refresh-token")).size(), refreshes);
    const QJsonArray calls = m_server->journal(QStringLiteral("probe/unauthorized"));
    QCOMPARE(calls.size(), 2);
    QCOMPARE(headerOf(calls.last(), "Authorization"), QStringLiteral("Bearer ") + session.manager()->accessToken());
    QCOMPARE(session.manager()->tokenGeneration(), quint64(2));
    if (error.isEmpty())
        QVERIFY(result.firstRow().value(QStringLiteral("ok")).toBool());
}

void TestHttpSession::sessionEndWhileRefreshing()
{
    FakeHttpScheduler scheduler;
    ClientSession session(*m_server);
    QVERIFY(session.signIn(*m_server));
    m_server->script("POST", QStringLiteral("auth/refresh-token"), Answers{QJsonObject{{QStringLiteral("delayMs"), 400}}});
    scheduler.advance(kHour);

    QTest::ignoreMessage(QtInfoMsg, QRegularExpression(QStringLiteral("^Auth refresh started: cycle=1, attempt=1")));
    QTest::ignoreMessage(QtInfoMsg, QRegularExpression(QStringLiteral("^Auth refresh finished: cycle=1, attempt=1")));
    QTest::ignoreMessage(QtInfoMsg, QRegularExpression(QStringLiteral(
        "^Auth refresh ignored after logout: cycle=1, attempt=1, requestId=\"[0-9a-f-]{36}\"$")));
    HttpRequest request;
    request.get(QStringLiteral("probe/never"));
    QVERIFY(session.manager()->refreshInProgress());
    QSignalSpy logout(&ConfigurationManager::instance(), &ConfigurationManager::serverLogout);
    session.manager()->closeSession(QString(), true);
    QCOMPARE(logout.size(), 1);
    QCOMPARE(logout.constFirst().constFirst().toString(), QString());
    QVERIFY(ConfigurationManager::instance().sessionOpen());
    const HttpResult result = waitFinished(request);
    QCOMPARE(result.error, QLatin1String(kExpired));
    QCOMPARE(result.status, 0);
    QVERIFY(m_server->journal(QStringLiteral("probe/never")).isEmpty());
}

void TestHttpSession::streamDeliversEvents()
{
    ClientSession session(*m_server);
    QVERIFY(session.signIn(*m_server));
    QVERIFY(session.waitForStream());
    QSignalSpy events(session.manager(), &HttpManager::newEvent);
    const quint32 id = m_server->pushEvent(
        1100, {{QStringLiteral("id"), 5},
               {QStringLiteral("message"), QStringLiteral("data: two  blanks")},
               {QStringLiteral("date"), QStringLiteral("2024-03-01T18:30:00Z")},
               {QStringLiteral("nested"), QJsonObject{{QStringLiteral("date"), QStringLiteral("2024-03-01T18:30:00Z")}}}});
    QVERIFY(waitForEvent(events, 1100));
    const QVariantMap data = events.constLast().at(1).toMap();
    QCOMPARE(data.value(QStringLiteral("id")).toInt(), 5);
    QCOMPARE(data.value(QStringLiteral("message")).toString(), QStringLiteral("data: two  blanks"));
    // Top-level date-times become Chicago's wall clock, labelled with this computer's zone.
    QCOMPARE(data.value(QStringLiteral("date")).typeId(), QMetaType::QDateTime);
    QCOMPARE(data.value(QStringLiteral("date")).toDateTime(), QDateTime(QDate(2024, 3, 1), QTime(12, 30), Qt::LocalTime));
    QCOMPARE(data.value(QStringLiteral("nested")).toMap().value(QStringLiteral("date")).toString(),
             QStringLiteral("2024-03-01T18:30:00Z"));
    QCOMPARE(session.manager()->lastEventId(), id);

    const QJsonObject stream = m_server->journal(QStringLiteral("server-events")).last().toObject();
    QCOMPARE(headerOf(stream, "Accept"), QStringLiteral("text/event-stream"));
    QCOMPARE(headerOf(stream, "Authorization"), QStringLiteral("Bearer ") + session.manager()->accessToken());
    QCOMPARE(headerOf(stream, "X-Tenant-ID"), QLatin1String(StandInServer::kFreightTenant));
    QVERIFY(!hasHeader(stream, "Last-Event-ID"));
}

void TestHttpSession::streamReconnectsWithLastEventId()
{
    FakeHttpScheduler scheduler;
    ClientSession session(*m_server);
    // The first response ends after an id block, the next two fail; each end
    // is followed by a reconnect 2 s later that names the last id.
    m_server->script("GET", QStringLiteral("server-events"),
                     Answers{QJsonObject{{QStringLiteral("body"), QStringLiteral(": hello\n\nid: 41\n\n")},
                                         {QStringLiteral("contentType"), QStringLiteral("text/event-stream")}},
                             answer(503), answer(503)});
    ReplyWatcher replies(session.manager()->apiManager());
    QSignalSpy events(session.manager(), &HttpManager::newEvent);
    QVERIFY(session.signIn(*m_server));
    QVERIFY(replies.waitFor(QStringLiteral("server-events"), 3));
    QCoreApplication::processEvents(); // the reconnect after the third end
    QVERIFY(session.waitForStream());
    QCOMPARE(scheduler.delaysFor(session.manager()), (QList<qint64>{2000, 2000, 2000}));
    QVERIFY(session.manager()->lastEventId() >= 41);
    const QJsonArray streams = m_server->journal(QStringLiteral("server-events"));
    QCOMPARE(streams.size(), 4);
    QVERIFY(!hasHeader(streams.at(0), "Last-Event-ID"));
    for (int i = 1; i < streams.size(); ++i)
        QCOMPARE(headerOf(streams.at(i), "Last-Event-ID"), QStringLiteral("41"));

    // Bytes that arrive start the count of failures again.
    m_server->pushEvent(1121);
    QVERIFY(waitForEvent(events, 1121));
    QCOMPARE(session.manager()->streamFailures(), 0);
}

// A replaced stream lets go of its connection. Qt keeps at most six
// connections per server: were each replaced stream left running, the
// seventh opening would take the last one and every call after it would wait
// for good.
void TestHttpSession::streamReopensHoldNoConnection()
{
    ClientSession session(*m_server);
    QVERIFY(session.signIn(*m_server));
    QVERIFY(session.waitForStream());
    for (int reopen = 1; reopen <= 8; ++reopen) {
        session.manager()->openEventStream();
        QVERIFY2(session.waitForStream(), qPrintable(QStringLiteral("opening %1").arg(reopen + 1)));
    }
    QTRY_COMPARE_WITH_TIMEOUT(m_server->streamCount(), 1, 10000);

    m_server->script("GET", QStringLiteral("probe/after-streams"), Answers{answer(200, QJsonObject{})});
    HttpRequest request;
    request.get(QStringLiteral("probe/after-streams"));
    const HttpResult result = waitFinished(request);
    QVERIFY2(result.isSuccess(), qPrintable(result.error));
}

void TestHttpSession::streamRefreshesOnUnauthorized_data()
{
    QTest::addColumn<QJsonObject>("refusal");
    QTest::newRow("with a message") << answer(401);
    QTest::newRow("without a body") << answer(401, QString());
}

void TestHttpSession::streamRefreshesOnUnauthorized()
{
    QFETCH(QJsonObject, refusal);

    FakeHttpScheduler scheduler;
    ClientSession session(*m_server);
    m_server->script("GET", QStringLiteral("server-events"), Answers{refusal});
    QSignalSpy refreshed(session.manager(), &HttpManager::accessTokenRefreshed);
    QVERIFY(session.signIn(*m_server));
    QVERIFY(refreshed.wait());
    QCOMPARE(refreshed.constFirst().constFirst().toString(), QString());
    QCOMPARE(session.manager()->tokenGeneration(), quint64(2));
    QVERIFY(session.waitForStream());
    const QJsonArray streams = m_server->journal(QStringLiteral("server-events"));
    QCOMPARE(headerOf(streams.last(), "Authorization"), QStringLiteral("Bearer ") + session.manager()->accessToken());
    QCOMPARE(m_server->journal(QStringLiteral("auth/refresh-token")).size(), 1);
}

void TestHttpSession::streamFailuresEndTheSession_data()
{
    QTest::addColumn<bool>("answered");
    QTest::newRow("nobody listens") << false;
    // Error answers carry bytes, yet no stream opened.
    QTest::newRow("every answer an error") << true;
}

void TestHttpSession::streamFailuresEndTheSession()
{
    QFETCH(bool, answered);

    FakeHttpScheduler scheduler;
    QTcpServer closed;
    QVERIFY(closed.listen(QHostAddress::LocalHost));
    const quint16 port = closed.serverPort();
    closed.close();
    HttpManager manager;
    HttpManager::setInstance(&manager);
    if (answered) {
        m_server->script("GET", QStringLiteral("server-events"), Answers{answer(503)}, true);
        manager.setHost(m_server->host());
    } else {
        manager.setHost(QStringLiteral("http://127.0.0.1:%1").arg(port));
    }
    QSignalSpy logout(&ConfigurationManager::instance(), &ConfigurationManager::serverLogout);
    manager.setTokens({{QStringLiteral("accessToken"), QStringLiteral("a.b.c")}, {QStringLiteral("expiresIn"), 3600}});
    QVERIFY(logout.wait(60000));
    HttpManager::setInstance(nullptr);
    QCOMPARE(logout.constFirst().constFirst().toString(), QStringLiteral("Internet connection was lost!"));
    QCOMPARE(scheduler.delaysFor(&manager).size(), 900);
    QVERIFY(manager.sessionClosed());
    QVERIFY(!ConfigurationManager::instance().sessionOpen());
    if (answered)
        QCOMPARE(m_server->journal(QStringLiteral("server-events")).size(), 901);
}

// Server jobs, scripted step by step: the 202 reply, the events the test pushes,
// the result and the cancellation.
void TestHttpSession::jobs_data()
{
    QTest::addColumn<QJsonObject>("started");      // the 202 reply's body
    QTest::addColumn<bool>("completedFirst");      // 1131 arrives before the 202 reply
    QTest::addColumn<QList<int>>("early");         // 1130 events pushed before the 202 reply
    QTest::addColumn<QString>("cancel");           // "", "before", "after"
    QTest::addColumn<bool>("finishOnStart");
    QTest::addColumn<QList<int>>("progress");      // 1130 events pushed after the start
    QTest::addColumn<QJsonObject>("resultAnswer");
    QTest::addColumn<int>("finishedCount");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("error");
    QTest::addColumn<int>("fetches");
    QTest::addColumn<int>("cancels");

    const QJsonObject job{{QStringLiteral("jobId"), QStringLiteral("j1")}, {QStringLiteral("queueName"), QStringLiteral("reports")}};
    const QJsonObject result = answer(200, QJsonObject{{QStringLiteral("rows"), 3}});
    QTest::newRow("progress, then the result") << job << false << QList<int>{} << "" << false << QList<int>{10, 50, 100} << result
                                               << 1 << 0 << "" << 1 << 0;
    QTest::newRow("completion before the 202") << job << true << QList<int>{} << "" << false << QList<int>{} << result << 1 << 0 << ""
                                               << 1 << 0;
    QTest::newRow("204 after progress 100") << job << false << QList<int>{} << "" << false << QList<int>{100} << answer(204) << 1 << 0
                                            << "" << 1 << 0;
    QTest::newRow("204 before progress 100") << job << false << QList<int>{} << "" << false << QList<int>{10, 50} << answer(204) << 1
                                             << 204 << "The job has not finished: the server returned no result." << 1
                                             << 0;
    // The stream overtakes the reply: the job's progress is told when its reference comes.
    QTest::newRow("progress and 204 before the 202") << job << true << QList<int>{30, 100} << "" << false << QList<int>{}
                                                     << answer(204) << 1 << 0 << "" << 1 << 0;
    QTest::newRow("cancel before the reference") << job << false << QList<int>{} << "before" << false << QList<int>{} << result << 0 << 0
                                                 << "" << 0 << 1;
    // The cancel wins over a job that has finished before its reference came.
    QTest::newRow("cancel before the reference of a finished job")
        << job << true << QList<int>{} << "before" << false << QList<int>{} << result << 0 << 0 << "" << 0 << 1;
    QTest::newRow("cancel after the reference") << job << false << QList<int>{} << "after" << false << QList<int>{10} << result << 1
                                                << 204 << "The job was canceled." << 0 << 1;
    QTest::newRow("finish on start") << job << false << QList<int>{} << "" << true << QList<int>{} << result << 1 << 0 << "" << 0 << 0;
    QTest::newRow("202 without a reference") << QJsonObject{} << false << QList<int>{} << "" << false << QList<int>{} << result << 1
                                             << 202 << "The server did not return a job reference." << 0 << 0;
}

void TestHttpSession::jobs()
{
    QFETCH(QJsonObject, started);
    QFETCH(bool, completedFirst);
    QFETCH(QList<int>, early);
    QFETCH(QString, cancel);
    QFETCH(bool, finishOnStart);
    QFETCH(QList<int>, progress);
    QFETCH(QJsonObject, resultAnswer);
    QFETCH(int, finishedCount);
    QFETCH(int, status);
    QFETCH(QString, error);
    QFETCH(int, fetches);
    QFETCH(int, cancels);

    ClientSession session(*m_server);
    QVERIFY(session.signIn(*m_server));
    QVERIFY(session.waitForStream());
    QJsonObject accepted = answer(202, started);
    if (completedFirst || cancel == QLatin1String("before"))
        accepted.insert(QStringLiteral("delayMs"), 1500);
    m_server->script("POST", QStringLiteral("probe/job"), Answers{accepted});
    m_server->script("GET", QStringLiteral("jobs/reports/j1/result"), Answers{resultAnswer});
    m_server->script("DELETE", QStringLiteral("jobs/reports/j1"), Answers{answer(204)});
    const QJsonObject reference{{QStringLiteral("id"), QStringLiteral("j1")}, {QStringLiteral("queueName"), QStringLiteral("reports")}};

    QSignalSpy events(session.manager(), &HttpManager::newEvent);
    ReplyWatcher replies(session.manager()->apiManager());
    HttpRequest request;
    request.setFinishOnJobStart(finishOnStart);
    QSignalSpy finished(&request, &HttpRequest::finished);
    QSignalSpy jobStarted(&request, &HttpRequest::jobStarted);
    QSignalSpy jobCanceled(&request, &HttpRequest::jobCanceled);
    QSignalSpy progressed(&request, &HttpRequest::jobProgressChanged);
    request.post(QStringLiteral("probe/job"), {{QStringLiteral("report"), QStringLiteral("ifta")}});
    QVERIFY(request.jobId().isEmpty());
    if (cancel == QLatin1String("before"))
        request.cancelJob(false);
    if (completedFirst) {
        for (int step : early) {
            QJsonObject event = reference;
            event.insert(QStringLiteral("progress"), step);
            m_server->pushEvent(1130, event);
        }
        m_server->pushEvent(1131, reference);
        QVERIFY(waitForEvent(events, 1131));
        QVERIFY(jobStarted.isEmpty());
    }
    if (started.isEmpty()) {
        QVERIFY(finished.wait());
    } else {
        QVERIFY(jobStarted.wait(5000));
        QCOMPARE(request.jobId(), QStringLiteral("j1"));
        for (int step : progress) {
            QJsonObject event = reference;
            event.insert(QStringLiteral("progress"), step);
            m_server->pushEvent(1130, event);
        }
        while (progressed.size() < progress.size())
            QVERIFY(progressed.wait());
        if (cancel == QLatin1String("after"))
            request.cancelJob(false);
        if (!completedFirst && cancel.isEmpty())
            m_server->pushEvent(1131, reference);
        if (finishedCount > 0 && finished.isEmpty())
            QVERIFY(finished.wait());
        if (cancel == QLatin1String("before")) {
            // The receivers of finished are gone: the end of the DELETE shows the call is over.
            QVERIFY(replies.waitFor(QStringLiteral("DELETE /api/app/jobs/reports/j1")));
        }
        // Events that come after the end reach nobody.
        m_server->pushEvent(1131, reference);
        m_server->pushEvent(1121);
        QVERIFY(waitForEvent(events, 1121));
    }
    QCOMPARE(finished.size(), finishedCount);
    if (finishedCount > 0) {
        const HttpResult result = finished.constFirst().constFirst().value<HttpResult>();
        QCOMPARE(result.status, status);
        QCOMPARE(result.error, error);
        if (finishOnStart)
            QCOMPARE(result.json.object().value(QStringLiteral("jobId")).toString(), QStringLiteral("j1"));
        else if (error.isEmpty() && resultAnswer.value(QStringLiteral("status")).toInt() == 200)
            QCOMPARE(result.firstRow().value(QStringLiteral("rows")).toInt(), 3);
    }
    QList<int> seenProgress;
    for (const QList<QVariant> &step : std::as_const(progressed))
        seenProgress.append(step.constFirst().toInt());
    QCOMPARE(seenProgress, cancel == QLatin1String("before") ? QList<int>{} : early + progress);
    QCOMPARE(jobCanceled.size(), cancels);
    QCOMPARE(m_server->journal(QStringLiteral("jobs/reports/j1/result")).size(), fetches);
    QCOMPARE(m_server->journal(QStringLiteral("jobs/reports/j1"), "DELETE").size(), cancels);
    QVERIFY(!request.isBusy());
    // The key names the POST only: the result fetch and the cancellation are calls of their own.
    QCOMPARE(headerOf(m_server->journal(QStringLiteral("probe/job")).first(), "Idempotency-Key").size(), 36);
    for (const QJsonValue &entry : m_server->journal(QStringLiteral("jobs/reports/j1")))
        QVERIFY(!hasHeader(entry, "Idempotency-Key"));
}

void TestHttpSession::realJobProgressAndCancel()
{
    ClientSession session(*m_server);
    QVERIFY(session.signIn(*m_server));
    QVERIFY(session.waitForStream());
    const QJsonObject quick{{QStringLiteral("job"), QJsonObject{{QStringLiteral("queue"), QStringLiteral("reports")},
                                                                 {QStringLiteral("progress"), QJsonArray{10, 50}},
                                                                 {QStringLiteral("stepMs"), 20}}}};
    m_server->script("GET", QStringLiteral("documents/1/file"), Answers{quick});

    // A job that runs to its end: progress, then its result.
    HttpRequest request;
    QSignalSpy progressed(&request, &HttpRequest::jobProgressChanged);
    QSignalSpy jobStarted(&request, &HttpRequest::jobStarted);
    request.get(QStringLiteral("documents/1/file"));
    const HttpResult result = waitFinished(request);
    QVERIFY2(result.isSuccess(), qPrintable(result.error));
    QCOMPARE(jobStarted.size(), 1);
    QVERIFY(!result.data.isEmpty());
    QList<int> steps;
    for (const QList<QVariant> &step : std::as_const(progressed))
        steps.append(step.constFirst().toInt());
    QCOMPARE(steps, (QList<int>{10, 50, 100}));

    // A slow job cancelled with its receivers disconnected: nothing reaches them afterwards.
    const QJsonObject slow{{QStringLiteral("job"), QJsonObject{{QStringLiteral("queue"), QStringLiteral("reports")},
                                                                {QStringLiteral("progress"), QJsonArray{10, 20, 30, 40, 50}},
                                                                {QStringLiteral("stepMs"), 300}}}};
    m_server->script("GET", QStringLiteral("documents/1/file"), Answers{slow});
    HttpRequest cancelled;
    QSignalSpy cancelledFinished(&cancelled, &HttpRequest::finished);
    QSignalSpy cancelledProgress(&cancelled, &HttpRequest::jobProgressChanged);
    QSignalSpy cancelledStarted(&cancelled, &HttpRequest::jobStarted);
    QSignalSpy jobCanceled(&cancelled, &HttpRequest::jobCanceled);
    ReplyWatcher replies(session.manager()->apiManager());
    cancelled.get(QStringLiteral("documents/1/file"));
    QVERIFY(cancelledStarted.wait());
    cancelled.cancelJob(true);
    QCOMPARE(jobCanceled.size(), 1);
    QVERIFY(replies.waitFor(QStringLiteral("DELETE /api/app/jobs/reports/")));
    QVERIFY(!cancelled.isBusy());
    QCOMPARE(m_server->journal(QStringLiteral("jobs/reports/"), "DELETE").size(), 1);
    QCOMPARE(m_server->journal(QStringLiteral("jobs/reports/"), "DELETE").first().toObject().value(QStringLiteral("status")).toInt(), 204);
    const qsizetype progressAtCancel = cancelledProgress.size();
    QSignalSpy events(session.manager(), &HttpManager::newEvent);
    m_server->pushEvent(1121);
    QVERIFY(waitForEvent(events, 1121));
    QCOMPARE(cancelledFinished.size(), 0);
    QCOMPARE(cancelledProgress.size(), progressAtCancel);
}

void TestHttpSession::mediaCache()
{
    ClientSession session(*m_server);
    QVERIFY(session.signIn(*m_server));
    QVERIFY(session.waitForStream());
    QNetworkDiskCache *cache = session.manager()->mediaCache();
    const QString apiBase = session.manager()->apiBaseUrl();

    HttpRequest request;
    request.getMedia(QStringLiteral("documents/1/file"), true);
    const HttpResult first = waitFinished(request);
    QVERIFY2(first.isSuccess(), qPrintable(first.error));
    QVERIFY(!first.data.isEmpty());
    QVERIFY(!first.fileName.isEmpty());
    request.getMedia(QStringLiteral("documents/1/file"), true);
    const HttpResult second = waitFinished(request);
    QCOMPARE(second.data, first.data);
    QCOMPARE(m_server->journal(QStringLiteral("documents/1/file")).size(), 1); // the second came from the cache
    QVERIFY(cache->metaData(QUrl(apiBase + QStringLiteral("documents/1/file"))).isValid());

    // Event 1140 drops the cached file of its record.
    QSignalSpy events(session.manager(), &HttpManager::newEvent);
    m_server->pushEvent(1140, {{QStringLiteral("url"), QStringLiteral("/api/app/documents/1")}});
    QVERIFY(waitForEvent(events, 1140));
    QVERIFY(!cache->metaData(QUrl(apiBase + QStringLiteral("documents/1/file"))).isValid());
    request.getMedia(QStringLiteral("documents/1/file"), true);
    QVERIFY(waitFinished(request).isSuccess());
    QCOMPARE(m_server->journal(QStringLiteral("documents/1/file")).size(), 2);

    // Event 1141 drops the photo and its thumbnail.
    for (const QString &kind : {QStringLiteral("photo"), QStringLiteral("photoThumb")}) {
        request.getMedia(QStringLiteral("drivers/1/") + kind, true);
        QVERIFY(waitFinished(request).isSuccess());
        QVERIFY(cache->metaData(QUrl(apiBase + QStringLiteral("drivers/1/") + kind)).isValid());
    }
    m_server->pushEvent(1141, {{QStringLiteral("url"), QStringLiteral("drivers/1")}, {QStringLiteral("id"), 1}});
    QVERIFY(waitForEvent(events, 1141));
    QVERIFY(!cache->metaData(QUrl(apiBase + QStringLiteral("drivers/1/photo"))).isValid());
    QVERIFY(!cache->metaData(QUrl(apiBase + QStringLiteral("drivers/1/photoThumb"))).isValid());
}

void TestHttpSession::outsideLinks_data()
{
    QTest::addColumn<bool>("serverRefuses");
    QTest::addColumn<QJsonArray>("storageAnswers");
    QTest::addColumn<int>("serverCalls");
    QTest::addColumn<int>("storageCalls");
    QTest::addColumn<int>("status");

    const QJsonObject bytes{{QStringLiteral("bodyBase64"), QString::fromLatin1(QByteArray("JPEGDATA").toBase64())},
                            {QStringLiteral("contentType"), QStringLiteral("image/jpeg")}};
    QTest::newRow("expired link is fetched once more") << false << Answers{answer(403), bytes} << 2 << 2 << 0;
    QTest::newRow("a second 403 fails") << false << Answers{answer(403), answer(403)} << 2 << 2 << 403;
    QTest::newRow("403 from the server itself") << true << Answers{} << 1 << 0 << 403;
}

void TestHttpSession::outsideLinks()
{
    QFETCH(bool, serverRefuses);
    QFETCH(QJsonArray, storageAnswers);
    QFETCH(int, serverCalls);
    QFETCH(int, storageCalls);
    QFETCH(int, status);

    ClientSession session(*m_server);
    QVERIFY(session.signIn(*m_server));
    const QJsonObject toStorage = answer(302, QJsonValue(QJsonValue::Undefined),
                                         {{QStringLiteral("Location"), m_outside->host() + QStringLiteral("/storage/9.jpg?sig=1")}});
    m_server->script("GET", QStringLiteral("probe/media/9/photo"),
                     serverRefuses ? Answers{answer(403)} : Answers{toStorage, toStorage});
    if (!storageAnswers.isEmpty())
        m_outside->script("GET", QStringLiteral("/storage/9.jpg"), storageAnswers);

    HttpRequest request;
    request.getMedia(QStringLiteral("probe/media/9/photo"), true);
    const HttpResult result = waitFinished(request);
    QCOMPARE(result.status, status);
    if (status == 0)
        QCOMPARE(result.data, QByteArray("JPEGDATA"));
    QCOMPARE(m_server->journal(QStringLiteral("probe/media/9/photo")).size(), serverCalls);
    const QJsonArray storage = m_outside->journal(QStringLiteral("/storage/9.jpg"));
    QCOMPARE(storage.size(), storageCalls);
    for (const QJsonValue &call : storage) {
        QVERIFY(!hasHeader(call, "Authorization"));
        QCOMPARE(call.toObject().value(QStringLiteral("query")).toString(), QStringLiteral("sig=1"));
    }
}

int main(int argc, char *argv[])
{
    qputenv("TZ", "America/New_York");
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Velquor TMS"));
    QCoreApplication::setOrganizationName(QStringLiteral("Oxmere"));
    TestHttpSession test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_httpsession.moc"
