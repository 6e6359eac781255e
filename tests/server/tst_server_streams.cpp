// The event stream, server jobs, media and the test control, driven the way the
// client drives them: QNetworkAccessManager over real HTTP on 127.0.0.1.
#include "server/security/protectedvaluecipher.h"
#include "standinserver.h"

#include <QElapsedTimer>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QTest>

using Headers = QList<StandInServer::Header>;

namespace {

// One open "server-events" response and the blocks read from it.
class StreamReader
{
public:
    StreamReader(QNetworkAccessManager &manager, const QString &url, const Headers &headers, quint32 lastEventId = 0)
    {
        QNetworkRequest request{QUrl(url)};
        for (const auto &h : headers)
            request.setRawHeader(h.first, h.second);
        request.setRawHeader("Accept", "text/event-stream");
        if (lastEventId)
            request.setRawHeader("Last-Event-ID", QByteArray::number(lastEventId));
        m_reply = manager.get(request);
        QObject::connect(m_reply, &QNetworkReply::readyRead, [this] {
            const QByteArray arrival = m_reply->readAll();
            m_arrivals.append(arrival);
            m_text += arrival;
        });
    }
    ~StreamReader()
    {
        m_reply->abort();
        m_reply->deleteLater();
    }

    // Waits until the text read so far contains `needle`.
    bool waitFor(const QByteArray &needle, int timeoutMs = 5000)
    {
        QSignalSpy spy(m_reply, &QNetworkReply::readyRead);
        QElapsedTimer timer;
        timer.start();
        while (!m_text.contains(needle)) {
            if (timer.elapsed() > timeoutMs || !spy.wait(int(timeoutMs - timer.elapsed())))
                return m_text.contains(needle);
        }
        return true;
    }

    int status() const { return m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(); }
    QNetworkReply *reply() const { return m_reply; }
    const QByteArray &text() const { return m_text; }
    const QList<QByteArray> &arrivals() const { return m_arrivals; }

private:
    QNetworkReply *m_reply;
    QByteArray m_text;
    QList<QByteArray> m_arrivals;
};

QByteArray eventBlock(quint32 id, int action, const QByteArray &data)
{
    return "id: " + QByteArray::number(id) + "\n\ndata: {\"action\":" + QByteArray::number(action)
           + ",\"data\":" + data + "}\n\n";
}

} // namespace

class TestServerStreams : public QObject
{
    Q_OBJECT

private:
    StandInServer m_server{StandInServer::Options{.seedDemo = true, .extraArguments = {"--keepalive-interval", "200"}}};
    QNetworkAccessManager m_manager;
    QJsonObject m_dispatcher;   // northwind-freight
    QJsonObject m_admin;        // northwind-freight
    QJsonObject m_logistics;    // the administrator in northwind-logistics

    QString url(const QString &path) const { return m_server.baseUrl() + path; }

    bool waitForStreams(int count)
    {
        QElapsedTimer timer;
        timer.start();
        while (m_server.streamCount() != count && timer.elapsed() < 5000) {
            QSignalSpy idle(&m_manager, &QNetworkAccessManager::finished);
            idle.wait(20);
        }
        return m_server.streamCount() == count;
    }

    StandInServer::Reply waitForJobResult(const QString &queue, const QString &id, const Headers &headers)
    {
        return m_server.call("GET", QStringLiteral("jobs/%1/%2/result").arg(queue, id), {}, headers);
    }

private slots:
    void initTestCase()
    {
        QVERIFY2(m_server.isRunning(), qPrintable(m_server.errorString()));
    }

    void init()
    {
        m_server.reset();
        m_dispatcher = m_server.signIn(StandInServer::kDispatcher, m_server.demoPassword(), StandInServer::kFreightTenant);
        m_admin = m_server.signIn(StandInServer::kAdministrator, m_server.demoPassword(), StandInServer::kFreightTenant);
        m_logistics = m_server.signIn(StandInServer::kAdministrator, m_server.demoPassword(),
                                      StandInServer::kLogisticsTenant);
        QVERIFY(!m_dispatcher.isEmpty() && !m_admin.isEmpty() && !m_logistics.isEmpty());
    }

    void deliveryByTenantAndUser()
    {
        StreamReader dispatcher(m_manager, url("server-events"), StandInServer::sessionHeaders(m_dispatcher));
        StreamReader admin(m_manager, url("server-events"), StandInServer::sessionHeaders(m_admin));
        StreamReader logistics(m_manager, url("server-events"), StandInServer::sessionHeaders(m_logistics));
        QVERIFY(waitForStreams(3));
        QVERIFY(dispatcher.waitFor(":ok"));
        QCOMPARE(dispatcher.status(), 200);
        QVERIFY(dispatcher.reply()->header(QNetworkRequest::ContentTypeHeader).toString().startsWith("text/event-stream"));

        const quint32 tenantWide = m_server.pushEvent(1100, {{"id", 1}, {"message", "Load 7 delivered"}},
                                                      StandInServer::kFreightTenant);
        const qint64 adminId = m_admin.value("user").toObject().value("id").toInteger();
        const quint32 personal = m_server.pushEvent(1121, {}, StandInServer::kFreightTenant, adminId);
        const quint32 everyone = m_server.pushEvent(1002, {});

        const QByteArray wide = eventBlock(tenantWide, 1100, R"({"id":1,"message":"Load 7 delivered"})");
        QVERIFY(dispatcher.waitFor(eventBlock(everyone, 1002, "{}")));
        QVERIFY(dispatcher.text().contains(wide));
        QVERIFY(!dispatcher.text().contains("\"action\":1121"));
        QVERIFY(admin.waitFor(eventBlock(personal, 1121, "{}")));
        QVERIFY(admin.text().contains(wide));
        QVERIFY(logistics.waitFor(eventBlock(everyone, 1002, "{}")));
        QVERIFY(!logistics.text().contains("\"action\":1100"));
        // Blocks are never split between arrivals (the client parses each arrival
        // by itself), and an event's id travels with its data.
        for (const QByteArray &arrival : dispatcher.arrivals()) {
            QVERIFY(arrival.endsWith("\n\n"));
            QVERIFY(!arrival.contains("data: ") || arrival.indexOf("id: ") < arrival.indexOf("data: "));
        }
    }

    // A login switched off ends its open program's session at once, and switching
    // it on again does not bring that session back.
    void loginSwitchedOff()
    {
        const Headers dispatcherSession = StandInServer::sessionHeaders(m_dispatcher);
        StreamReader dispatcher(m_manager, url("server-events"), dispatcherSession);
        StreamReader admin(m_manager, url("server-events"), StandInServer::sessionHeaders(m_admin));
        QVERIFY(waitForStreams(2));
        const Headers adminSession = StandInServer::sessionHeaders(m_admin);
        qint64 userId = 0;
        for (const QJsonValue &row : m_server.rows("users/list?limit=0&fields=id,email", adminSession)) {
            if (row.toObject().value("email").toString() == StandInServer::kDispatcher)
                userId = row.toObject().value("id").toInteger();
        }
        const QString path = QStringLiteral("users/%1").arg(userId);
        QCOMPARE(m_server.callJson("PUT", path, {{"systemUser", false}}, adminSession).status, 200);
        QVERIFY(dispatcher.waitFor("\"action\":1000"));
        QVERIFY(dispatcher.text().contains("switched off"));
        QCOMPARE(m_server.callJson("PUT", path, {{"systemUser", true}}, adminSession).status, 200);
        QCOMPARE(m_server.call("GET", "locations/1", {}, dispatcherSession).status, 401);
        QVERIFY(!admin.text().contains("\"action\":1000"));
        QCOMPARE(m_server.call("GET", "locations/1", {}, adminSession).status, 200);
    }

    void replayFromLastEventId()
    {
        const quint32 seen = m_server.pushEvent(1100, {{"n", 1}}, StandInServer::kFreightTenant);
        const quint32 missedA = m_server.pushEvent(1100, {{"n", 2}}, StandInServer::kFreightTenant);
        m_server.pushEvent(1100, {{"n", 3}}, StandInServer::kLogisticsTenant);
        const quint32 missedB = m_server.pushEvent(1150, {{"orderId", 9}}, StandInServer::kFreightTenant);

        StreamReader reader(m_manager, url("server-events"), StandInServer::sessionHeaders(m_dispatcher), seen);
        QVERIFY(reader.waitFor(eventBlock(missedB, 1150, R"({"orderId":9})")));
        QVERIFY(reader.text().contains(eventBlock(missedA, 1100, R"({"n":2})")));
        QVERIFY(!reader.text().contains(R"({"n":1})"));
        QVERIFY(!reader.text().contains(R"({"n":3})"));
        QVERIFY(reader.text().indexOf(R"({"n":2})") < reader.text().indexOf("orderId"));

        // A stream opened without Last-Event-ID gets only what comes next.
        StreamReader fresh(m_manager, url("server-events"), StandInServer::sessionHeaders(m_dispatcher));
        QVERIFY(fresh.waitFor(":ok"));
        const quint32 next = m_server.pushEvent(1121, {}, StandInServer::kFreightTenant);
        QVERIFY(fresh.waitFor(eventBlock(next, 1121, "{}")));
        QVERIFY(!fresh.text().contains("orderId"));
    }

    void keepAlive()
    {
        StreamReader reader(m_manager, url("server-events"), StandInServer::sessionHeaders(m_dispatcher));
        QVERIFY(reader.waitFor(": keep-alive\n\n"));
    }

    void refusedStream()
    {
        StreamReader reader(m_manager, url("server-events"), {{"Authorization", "Bearer nope"}});
        QSignalSpy finished(reader.reply(), &QNetworkReply::finished);
        QVERIFY(finished.wait());
        QCOMPARE(reader.status(), 401);
    }

    void jobToResult()
    {
        const Headers session = StandInServer::sessionHeaders(m_dispatcher);
        StreamReader events(m_manager, url("server-events"), session);
        QVERIFY(events.waitFor(":ok"));

        // Any route can be made a job; here the map settings.
        m_server.script("GET", "service-providers/maps",
                        {QJsonObject{{"job", QJsonObject{{"queue", "reports"}, {"progress", QJsonArray{10, 60}}}}}});
        const auto started = m_server.call("GET", "service-providers/maps", {}, session);
        QCOMPARE(started.status, 202);
        const QString id = started.object().value("jobId").toString();
        QCOMPARE(started.object().value("queueName").toString(), QStringLiteral("reports"));
        QVERIFY(!id.isEmpty());

        const QByteArray finished = "{\"action\":1131,\"data\":{\"id\":\"" + id.toLatin1() + "\",\"queueName\":\"reports\"}}";
        QVERIFY(events.waitFor(finished));
        const QByteArray &text = events.text();
        const qsizetype p10 = text.indexOf("\"progress\":10,");
        const qsizetype p60 = text.indexOf("\"progress\":60,");
        const qsizetype p100 = text.indexOf("\"progress\":100,");
        QVERIFY(p10 > 0 && p60 > p10 && p100 > p60 && text.indexOf(finished) > p100);

        const auto result = waitForJobResult("reports", id, session);
        QCOMPARE(result.status, 200);
        QCOMPARE(result.json().array().first().toObject().value("provider").toString(), QStringLiteral("google"));
        // Only the owner reads it.
        QCOMPARE(waitForJobResult("reports", id, StandInServer::sessionHeaders(m_admin)).status, 404);
        QCOMPARE(waitForJobResult("other-queue", id, session).status, 404);
    }

    void cancelledJob()
    {
        const Headers session = StandInServer::sessionHeaders(m_dispatcher);
        m_server.script("GET", "widgets",
                        {QJsonObject{{"job", QJsonObject{{"queue", "exports"}, {"progress", QJsonArray{5}},
                                                         {"stepMs", 60000}}}}});
        const auto started = m_server.call("GET", "widgets", {}, session);
        QCOMPARE(started.status, 202);
        const QString id = started.object().value("jobId").toString();
        QCOMPARE(waitForJobResult("exports", id, session).status, 409);   // still running
        QCOMPARE(m_server.call("DELETE", "jobs/exports/" + id, {}, StandInServer::sessionHeaders(m_admin)).status, 404);
        QCOMPARE(m_server.call("DELETE", "jobs/exports/" + id, {}, session).status, 204);
        QCOMPARE(waitForJobResult("exports", id, session).status, 404);
        QCOMPARE(m_server.call("DELETE", "jobs/exports/" + id, {}, session).status, 404);
    }

    void mediaHeaders_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<QByteArray>("disposition");
        QTest::newRow("file") << "documents/1/file" << QByteArray("application/pdf")
                              << QByteArray("attachment; filename*=UTF-8''Rate%20confirmation%201001.pdf; "
                                            "filename=\"Rate confirmation 1001.pdf\"");
        QTest::newRow("photo") << "drivers/1/photo" << QByteArray("image/png")
                               << QByteArray("inline; filename*=UTF-8''driver-1.png; filename=\"driver-1.png\"");
        QTest::newRow("thumbnail") << "drivers/1/photoThumb" << QByteArray("image/png")
                                   << QByteArray("inline; filename*=UTF-8''driver-1-thumb.png; "
                                                 "filename=\"driver-1-thumb.png\"");
    }

    void mediaHeaders()
    {
        QFETCH(QString, path);
        QFETCH(QByteArray, contentType);
        QFETCH(QByteArray, disposition);
        const Headers session = StandInServer::sessionHeaders(m_admin);
        const auto get = m_server.call("GET", path, {}, session);
        QCOMPARE(get.status, 200);
        QCOMPARE(get.header("Content-Type"), contentType);
        QCOMPARE(get.header("Content-Disposition"), disposition);
        QCOMPARE(get.header("Content-Length").toLongLong(), get.body.size());
        QVERIFY(get.header("Cache-Control").contains("max-age="));
        QVERIFY(!get.header("Last-Modified").isEmpty());
        const QByteArray etag = get.header("ETag");
        QVERIFY(!etag.isEmpty());

        const auto head = m_server.call("HEAD", path, {}, session);
        QCOMPARE(head.status, 200);
        QVERIFY(head.body.isEmpty());
        QCOMPARE(head.header("Content-Length"), get.header("Content-Length"));
        QCOMPARE(head.header("Content-Disposition"), disposition);

        Headers conditional = session;
        conditional.append({"If-None-Match", etag});
        const auto notModified = m_server.call("GET", path, {}, conditional);
        QCOMPARE(notModified.status, 304);
        QVERIFY(notModified.body.isEmpty());
    }

    void mediaByClient()
    {
        // The client's own reader of Content-Disposition gets the UTF-8 name.
        m_server.putMedia(StandInServer::kFreightTenant, "drivers/5", "file", QStringLiteral("résumé.pdf"),
                          "application/pdf", "%PDF-1.4 x");
        QNetworkRequest request{QUrl(url("drivers/5/file"))};
        for (const auto &h : StandInServer::sessionHeaders(m_dispatcher))
            request.setRawHeader(h.first, h.second);
        QNetworkReply *reply = m_manager.get(request);
        QSignalSpy done(reply, &QNetworkReply::finished);
        QVERIFY(done.wait());
        QCOMPARE(reply->readAll(), QByteArray("%PDF-1.4 x"));
        QCOMPARE(reply->rawHeader("Content-Disposition"),
                 QByteArray("attachment; filename*=UTF-8''r%C3%A9sum%C3%A9.pdf; filename=\"r_sum_.pdf\""));
        reply->deleteLater();
        QCOMPARE(m_server.call("GET", "drivers/404/file", {}, StandInServer::sessionHeaders(m_dispatcher)).status, 404);
    }

    void scriptedAnswers()
    {
        const Headers session = StandInServer::sessionHeaders(m_dispatcher);
        m_server.script("GET", "widgets",
                        {QJsonObject{{"status", 503}},
                         QJsonObject{{"status", 429}, {"headers", QJsonObject{{"Retry-After", "7"}}}},
                         QJsonObject{{"body", "<html>not json</html>"}, {"contentType", "text/html"}},
                         QJsonObject{{"drop", true}},
                         QJsonObject{{"pass", true}, {"delayMs", 150}}});
        QCOMPARE(m_server.call("GET", "widgets", {}, session).status, 503);
        const auto limited = m_server.call("GET", "widgets", {}, session);
        QCOMPARE(limited.status, 429);
        QCOMPARE(limited.header("Retry-After"), QByteArray("7"));
        const auto html = m_server.call("GET", "widgets", {}, session);
        QCOMPARE(html.status, 200);
        QCOMPARE(html.header("Content-Type"), QByteArray("text/html"));
        QCOMPARE(html.body, QByteArray("<html>not json</html>"));
        QCOMPARE(m_server.call("GET", "widgets", {}, session).status, 0);
        QElapsedTimer timer;
        timer.start();
        const auto real = m_server.call("GET", "widgets", {}, session);
        QVERIFY(timer.elapsed() >= 150);
        QCOMPARE(real.status, 200);
        QVERIFY(real.json().isArray());
        QCOMPARE(m_server.call("GET", "widgets", {}, session).status, 200);   // the script is used up

        m_server.script("*", "service-providers/*", {QJsonObject{{"status", 502}}}, true);
        QCOMPARE(m_server.call("GET", "service-providers/maps", {}, session).status, 502);
        QCOMPARE(m_server.call("GET", "service-providers/maps", {}, session).status, 502);
        m_server.clearScripts();
        QCOMPARE(m_server.call("GET", "service-providers/maps", {}, session).status, 200);
    }

    void journal()
    {
        m_server.clearJournal();
        const Headers headers{{"X-Client-Version", "10.26.1"}, {"Idempotency-Key", "k-1"}};
        m_server.call("POST", "auth/refresh-token?x=a%26b%20c", R"({"refreshToken":"t"})", headers);
        const QJsonArray entries = m_server.journal("auth/refresh-token");
        QCOMPARE(entries.size(), 1);
        const QJsonObject entry = entries.first().toObject();
        QCOMPARE(entry.value("method").toString(), QStringLiteral("POST"));
        QCOMPARE(entry.value("path").toString(), QStringLiteral("/api/app/auth/refresh-token"));
        QCOMPARE(entry.value("query").toString(), QStringLiteral("x=a%26b%20c"));
        QCOMPARE(entry.value("body").toString(), QStringLiteral(R"({"refreshToken":"t"})"));
        QCOMPARE(entry.value("headers").toObject().value("idempotency-key").toString(), QStringLiteral("k-1"));
        QCOMPARE(entry.value("headers").toObject().value("x-client-version").toString(), QStringLiteral("10.26.1"));
        QCOMPARE(entry.value("status").toInt(), 401);
        QVERIFY(m_server.journal("auth/refresh-token", "GET").isEmpty());
    }

    void mapsAndAnalytics()
    {
        const Headers session = StandInServer::sessionHeaders(m_dispatcher);
        m_server.setTenantSettings({{"tenant", StandInServer::kFreightTenant},
                                    {"maps", QJsonObject{{"provider", "trimble"}, {"password", "map-key-9"},
                                                         {"avoidTolls", true}, {"routingType", "Fastest"}}}});
        const QJsonObject maps = m_server.call("GET", "service-providers/maps", {}, session).json().array().first().toObject();
        QCOMPARE(maps.value("provider").toString(), QStringLiteral("trimble"));
        QCOMPARE(maps.value("avoidTolls").toBool(), true);
        QCOMPARE(maps.value("routingType").toString(), QStringLiteral("Fastest"));
        const standin::ProtectedValueCipher cipher(m_server.sharedConstant(), m_server.sharedSuffix());
        QCOMPARE(cipher.decryptFromBase64(maps.value("password").toString()), QStringLiteral("map-key-9"));
        QCOMPARE(cipher.decryptFromBase64(m_server.protect("abc")), QStringLiteral("abc"));

        QCOMPARE(m_server.callJson("POST", "main/analytics", {{"actions", QJsonArray{"Orders List", "Drivers"}}}, session)
                     .status,
                 200);
        QCOMPARE(m_server.callJson("POST", "main/analytics", {{"actions", QJsonArray{1}}}, session).status, 400);
        QCOMPARE(m_server.call("POST", "/mp/collect?measurement_id=G-1&api_secret=s", R"({"client_id":"c","events":[]})")
                     .status,
                 204);
        const QJsonObject analytics = m_server.analytics();
        QCOMPARE(analytics.value("reports").toArray().size(), 1);
        QCOMPARE(analytics.value("reports").toArray().first().toObject().value("actions").toArray().size(), 2);
        QCOMPARE(analytics.value("hits").toArray().first().toObject().value("measurementId").toString(),
                 QStringLiteral("G-1"));
    }
};

QTEST_GUILESS_MAIN(TestServerStreams)
#include "tst_server_streams.moc"
