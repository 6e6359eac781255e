#include "core/analytics/ganalytics4.h"
#include "core/analytics/googleanalyticstracker.h"
#include "core/network/httpmanager.h"
#include "core/rights/rightschecker.h"
#include "core/settings/configurationmanager.h"
#include "standinserver.h"
#include "temporaryhome.h"
#include "testwaits.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUrlQuery>

namespace {

// The page documents (tests/analytics/pages) name themselves for analytics as
// the program's pages do; a control inside a page is an object of the page's own
// document ("button"). payloads.json holds the expected requests.
const QString kTestData = QStringLiteral(TMS_ANALYTICS_TEST_DATA);

const QDateTime kNow(QDate(2026, 3, 1), QTime(12, 0), Qt::UTC);

} // namespace

class TestAnalytics : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TemporaryHome> m_home;
    std::unique_ptr<StandInServer> m_server;
    std::unique_ptr<HttpManager> m_manager;
    QQmlEngine m_engine;
    QList<QObject *> m_pages;
    qint64 m_clock = 1000000;

    QObject *page(const QString &document)
    {
        QQmlComponent component(&m_engine, QUrl::fromLocalFile(kTestData + QStringLiteral("/pages/") + document));
        QObject *object = component.create();
        if (!object)
            qWarning("%s", qPrintable(component.errorString()));
        m_pages.append(object);
        return object;
    }

    static QObject *member(QObject *object, const char *name) { return object->property(name).value<QObject *>(); }

    // A client like the one made after login, posting to the stand-in's collector.
    GAnalytics4 *installClient(const QString &apiSecret = QStringLiteral("s3cret"))
    {
        auto *client = new GAnalytics4(QStringLiteral("G-TEST123"), apiSecret, QStringLiteral("northwind-freight"),
                                       QStringLiteral("42"));
        client->setEndpoint(QUrl(m_server->host() + QStringLiteral("/mp/collect")));
        client->setClock([] { return kNow; });
        GoogleAnalyticsTracker::setClient(client);
        return client;
    }

    // The payloads the collector received, oldest first.
    QList<QJsonObject> hits() const
    {
        QList<QJsonObject> payloads;
        for (const QJsonValue &hit : m_server->analytics().value(QStringLiteral("hits")).toArray()) {
            const QJsonValue payload = hit.toObject().value(QStringLiteral("payload"));
            payloads.append(payload.isObject() ? payload.toObject()
                                               : QJsonDocument::fromJson(payload.toString().toUtf8()).object());
        }
        return payloads;
    }

    static int pendingReplies(GAnalytics4 *client) { return int(client->findChildren<QNetworkReply *>().size()); }

private slots:
    void initTestCase()
    {
        m_home = std::make_unique<TemporaryHome>();
        m_server = std::make_unique<StandInServer>();
        QVERIFY2(m_server->isRunning(), qPrintable(m_server->errorString()));
        m_manager = std::make_unique<HttpManager>();
        HttpManager::setInstance(m_manager.get());
        GoogleAnalyticsTracker::setClock([this] { return m_clock; });
    }

    void init()
    {
        m_manager->setHost(QStringLiteral("tms.example.com"));
        RightsChecker::instance().setUserId(0);
        m_server->reset(); // the journal and the analytics go with it
    }

    void cleanupTestCase()
    {
        qDeleteAll(m_pages);
        GoogleAnalyticsTracker::setClient(nullptr);
        HttpManager::setInstance(nullptr);
    }

    void clientIdIsKept()
    {
        GAnalytics4 first{QString(), QString(), QString(), QString()};
        GAnalytics4 second{QString(), QString(), QString(), QString()};
        QVERIFY(!QUuid::fromString(first.clientId()).isNull());
        QVERIFY(!first.clientId().startsWith(QLatin1Char('{')));
        QCOMPARE(second.clientId(), first.clientId());
        QCOMPARE(QSettings().value(QStringLiteral("GAnalytics4-cid")).toString(), first.clientId());
    }

    // What reaches the collector, as JSON; %CID% and %SID% stand for the client
    // and session ids.
    void payloads_data()
    {
        QTest::addColumn<QString>("action");

        QTest::newRow("screen with referrer") << "screen";
        QTest::newRow("screen of a nested page") << "nested";
        QTest::newRow("item created") << "create";
        QTest::newRow("item changed, id 0") << "edit";
        QTest::newRow("item deleted") << "delete";
        QTest::newRow("custom event on a page") << "custom";
        QTest::newRow("custom event, text form") << "customText";
        QTest::newRow("login") << "login";
        QTest::newRow("login of a custom user") << "loginCustom";
    }

    void payloads()
    {
        QFETCH(QString, action);

        GAnalytics4 *client = installClient();
        QObject *orders = page(QStringLiteral("OrdersPage.qml"));
        QVERIFY(orders);
        GoogleAnalyticsTracker tracker;
        GoogleAnalyticsTracker::sessionId();
        m_clock += 250;
        const QStringList before = GoogleAnalyticsTracker::actions();
        QStringList recorded{QStringLiteral("Orders List/Open")};

        QObject *button = member(orders, "button");
        if (action == QLatin1String("screen")) {
            tracker.screenTriggered(button, QStringLiteral("Orders - Dispatch"));
        } else if (action == QLatin1String("nested")) {
            QObject *window = page(QStringLiteral("EditWindow.qml"));
            tracker.screenTriggered(member(member(window, "page"), "button"), QStringLiteral("Truck 12"));
            recorded = QStringList{QStringLiteral("Order Details")};
        } else if (action == QLatin1String("create")) {
            tracker.itemCreateTriggered(button, QStringLiteral("Orders - New"), 5);
        } else if (action == QLatin1String("edit")) {
            tracker.itemUpdateTriggered(button, QString(), 0);
        } else if (action == QLatin1String("delete")) {
            tracker.itemDeleteTriggered(orders, QStringLiteral("Orders"), 7);
        } else if (action == QLatin1String("custom")) {
            tracker.customScreenTriggered(button, QStringLiteral("Export"), QStringLiteral("export_table"));
            recorded << QStringLiteral("Export");
        } else if (action == QLatin1String("customText")) {
            tracker.customScreenTriggered(QStringLiteral("Global Search"), QStringLiteral("Search Results"));
            recorded = QStringList{QStringLiteral("Global Search")};
        } else if (action.startsWith(QLatin1String("login"))) {
            RightsChecker::instance().setUserType(action == QLatin1String("login") ? 4 : 0);
            GoogleAnalyticsTracker::trackLogin(1234);
            recorded.clear();
        }
        QSignalSpy finished(client, &GAnalytics4::finished);
        QVERIFY(finished.wait());

        QFile goldenFile(kTestData + QStringLiteral("/payloads.json"));
        QVERIFY(goldenFile.open(QIODevice::ReadOnly));
        const QByteArray expected = goldenFile.readAll()
                                        .replace("%CID%", client->clientId().toUtf8())
                                        .replace("%SID%", GoogleAnalyticsTracker::sessionId().toUtf8());
        const QJsonObject golden = QJsonDocument::fromJson(expected).object().value(QLatin1String(QTest::currentDataTag())).toObject();
        QVERIFY(!golden.isEmpty());
        const QList<QJsonObject> received = hits();
        QCOMPARE(received.size(), 1);
        QCOMPARE(received.first(), golden);
        QCOMPARE(GoogleAnalyticsTracker::actions(), before + recorded);

        const QJsonArray journal = m_server->journal(QStringLiteral("/mp/collect"));
        QCOMPARE(journal.size(), 1);
        const QJsonObject request = journal.first().toObject();
        QCOMPARE(request.value(QStringLiteral("method")).toString(), QStringLiteral("POST"));
        const QUrlQuery query(request.value(QStringLiteral("query")).toString());
        QCOMPARE(query.queryItemValue(QStringLiteral("measurement_id")), QStringLiteral("G-TEST123"));
        QCOMPARE(query.queryItemValue(QStringLiteral("api_secret")), QStringLiteral("s3cret"));
        QCOMPARE(request.value(QStringLiteral("headers")).toObject().value(QStringLiteral("content-type")).toString(),
                 QStringLiteral("application/json"));
        QVERIFY(request.value(QStringLiteral("body")).toString().contains(QStringLiteral("\n    \"client_id\"")));
        QVERIFY(!request.value(QStringLiteral("headers")).toObject().contains(QStringLiteral("authorization")));
    }

    // A session lasts while events follow each other at most 60000 ms apart.
    void sessions()
    {
        GAnalytics4 *client = installClient();
        QObject *orders = page(QStringLiteral("OrdersPage.qml"));
        GoogleAnalyticsTracker tracker;
        QSignalSpy finished(client, &GAnalytics4::finished);
        m_clock += 60001; // whatever ran before, this starts a new session
        for (const qint64 pause : {qint64(0), qint64(59000), qint64(60000), qint64(60001)}) {
            m_clock += pause;
            tracker.screenTriggered(orders, QStringLiteral("Orders"));
            QVERIFY(finished.wait());
        }
        const QList<QJsonObject> received = hits();
        QCOMPARE(received.size(), 4);
        QStringList sessions, engagement;
        for (const QJsonObject &payload : received) {
            const QJsonObject params =
                payload.value(QStringLiteral("events")).toArray().first().toObject().value(QStringLiteral("params")).toObject();
            sessions << params.value(QStringLiteral("session_id")).toString();
            engagement << params.value(QStringLiteral("engagement_time_msec")).toString();
        }
        QCOMPARE(sessions.at(1), sessions.at(0));
        QCOMPARE(sessions.at(2), sessions.at(0));
        QVERIFY(sessions.at(3) != sessions.at(0));
        QCOMPARE(engagement, (QStringList{"0", "59000", "60000", "0"}));
    }

    // Objects that name no screen give no event and record nothing.
    void noEvent_data()
    {
        QTest::addColumn<QString>("document");
        QTest::addColumn<QString>("member");

        QTest::newRow("no object") << QString() << QString();
        QTest::newRow("hidden page") << "HiddenPage.qml" << QString();
        QTest::newRow("main page") << "MainPage.qml" << "button";
        QTest::newRow("no analytics name") << "PlainPage.qml" << QString();
    }

    void noEvent()
    {
        QFETCH(QString, document);
        QFETCH(QString, member);

        GAnalytics4 *client = installClient();
        QObject *object = document.isEmpty() ? nullptr : page(document);
        if (!member.isEmpty())
            object = TestAnalytics::member(object, member.toLatin1().constData());
        const QStringList before = GoogleAnalyticsTracker::actions();
        GoogleAnalyticsTracker tracker;
        tracker.screenTriggered(object, QStringLiteral("Title"));
        tracker.itemCreateTriggered(object, QStringLiteral("Title"), 3);
        tracker.customScreenTriggered(object, QStringLiteral("Title"), QStringLiteral("custom"));
        QCOMPARE(pendingReplies(client), 0);
        QCOMPARE(GoogleAnalyticsTracker::actions(), before);
    }

    // Without the API secret from the login reply nothing goes to the collector.
    void missingSecret()
    {
        GAnalytics4 *client = installClient(QString());
        QVERIFY(!client->canSend());
        GoogleAnalyticsTracker tracker;
        GoogleAnalyticsTracker::trackLogin(900);
        tracker.screenTriggered(page(QStringLiteral("OrdersPage.qml")), QStringLiteral("Orders"));
        tracker.customScreenTriggered(QStringLiteral("Global Search"));
        QCOMPARE(pendingReplies(client), 0);
        QVERIFY(m_server->journal(QStringLiteral("/mp/collect")).isEmpty());
    }

    // The client follows the server values and the signed-in user: an event before
    // sign-in makes one that cannot send, and the values of a sign-in, or a change
    // of any of them, reach the collector with the next event.
    void clientFollowsServerValues_data()
    {
        QTest::addColumn<QString>("changed");
        QTest::addColumn<QString>("measurementId");
        QTest::addColumn<QString>("apiSecret");
        QTest::addColumn<QString>("userId");

        QTest::newRow("measurement id") << "measurementId" << "G-SECOND" << "first" << "northwind-freight:42";
        QTest::newRow("api secret") << "apiSecret" << "G-FIRST" << "second" << "northwind-freight:42";
        QTest::newRow("tenant") << "tenant" << "G-FIRST" << "first" << "northwind-logistics:42";
        QTest::newRow("user") << "user" << "G-FIRST" << "first" << "northwind-freight:43";
    }

    void clientFollowsServerValues()
    {
        QFETCH(QString, changed);
        QFETCH(QString, measurementId);
        QFETCH(QString, apiSecret);
        QFETCH(QString, userId);

        using Config = ConfigurationManager;
        Config &config = Config::instance();
        qputenv("VELQUOR_ANALYTICS_COLLECT_URL", (m_server->host() + QStringLiteral("/mp/collect")).toUtf8());
        // The visited screens are reported to the stand-in in a session of its own.
        m_manager->setHost(m_server->host());
        const QJsonObject granted = m_server->signIn(QLatin1String(StandInServer::kAdministrator),
                                                     m_server->demoPassword(),
                                                     QLatin1String(StandInServer::kFreightTenant));
        QVERIFY(!granted.isEmpty());
        m_manager->setTokens(granted.value(QStringLiteral("token")).toObject());
        GoogleAnalyticsTracker::setClient(nullptr);
        GoogleAnalyticsTracker tracker;

        // Before sign-in: no measurement id, no secret, no user.
        config.setServerValue(Config::GoogleAnalytics4MeasurementId, QString());
        config.setServerValue(Config::GoogleAnalytics4ApiSecret, QString());
        config.setServerValue(Config::TenantName, QString());
        tracker.customScreenTriggered(QStringLiteral("Login"));
        QCOMPARE(pendingReplies(GoogleAnalyticsTracker::client()), 0);

        // What the login stores.
        config.setServerValue(Config::GoogleAnalytics4MeasurementId, QStringLiteral("G-FIRST"));
        config.setServerValue(Config::GoogleAnalytics4ApiSecret, QStringLiteral("first"));
        config.setServerValue(Config::TenantName, QLatin1String(StandInServer::kFreightTenant));
        RightsChecker::instance().setUserId(42);
        const auto sendAndWait = [&tracker] {
            tracker.customScreenTriggered(QStringLiteral("Orders"));
            GAnalytics4 *client = GoogleAnalyticsTracker::client();
            QSignalSpy finished(client, &GAnalytics4::finished);
            return pendingReplies(client) == 1 && finished.wait();
        };
        QVERIFY(sendAndWait());

        if (changed == QLatin1String("measurementId"))
            config.setServerValue(Config::GoogleAnalytics4MeasurementId, measurementId);
        else if (changed == QLatin1String("apiSecret"))
            config.setServerValue(Config::GoogleAnalytics4ApiSecret, apiSecret);
        else if (changed == QLatin1String("tenant"))
            config.setServerValue(Config::TenantName, QLatin1String(StandInServer::kLogisticsTenant));
        else
            RightsChecker::instance().setUserId(43);
        QVERIFY(sendAndWait());

        const QJsonArray journal = m_server->journal(QStringLiteral("/mp/collect"));
        QCOMPARE(journal.size(), 2);
        const QUrlQuery first(journal.first().toObject().value(QStringLiteral("query")).toString());
        QCOMPARE(first.queryItemValue(QStringLiteral("measurement_id")), QStringLiteral("G-FIRST"));
        QCOMPARE(first.queryItemValue(QStringLiteral("api_secret")), QStringLiteral("first"));
        const QUrlQuery last(journal.last().toObject().value(QStringLiteral("query")).toString());
        QCOMPARE(last.queryItemValue(QStringLiteral("measurement_id")), measurementId);
        QCOMPARE(last.queryItemValue(QStringLiteral("api_secret")), apiSecret);
        const QList<QJsonObject> received = hits();
        QCOMPARE(received.size(), 2);
        QCOMPARE(received.first().value(QStringLiteral("user_id")).toString(), QStringLiteral("northwind-freight:42"));
        QCOMPARE(received.last().value(QStringLiteral("user_id")).toString(), userId);

        // Each ended request reported the screens of a signed-in user.
        QTRY_COMPARE(m_server->journal(QStringLiteral("main/analytics")).size(), 2);
        qunsetenv("VELQUOR_ANALYTICS_COLLECT_URL");
    }

    // The visited screens go to "main/analytics" once a user is signed in, each
    // time a request to the collector ends.
    void reportsToServer()
    {
        m_manager->setHost(m_server->host());
        const QJsonObject granted = m_server->signIn(QLatin1String(StandInServer::kAdministrator),
                                                     m_server->demoPassword(),
                                                     QLatin1String(StandInServer::kFreightTenant));
        QVERIFY(!granted.isEmpty());
        ConfigurationManager::instance().setServerValue(ConfigurationManager::TenantName,
                                                        QLatin1String(StandInServer::kFreightTenant));
        m_manager->setTokens(granted.value(QStringLiteral("token")).toObject());

        GAnalytics4 *client = installClient();
        QSignalSpy finished(client, &GAnalytics4::finished);
        GoogleAnalyticsTracker tracker;
        QObject *orders = page(QStringLiteral("OrdersPage.qml"));
        const QStringList before = GoogleAnalyticsTracker::actions();

        // Not signed in yet: the list keeps growing.
        tracker.screenTriggered(orders, QStringLiteral("Orders"));
        QVERIFY(finished.wait());
        QCOMPARE(GoogleAnalyticsTracker::actions(), before + QStringList{"Orders List/Open"});
        QVERIFY(m_server->journal(QStringLiteral("main/analytics")).isEmpty());

        const int userId = granted.value(QStringLiteral("user")).toObject().value(QStringLiteral("id")).toInt();
        QVERIFY(userId != 0);
        RightsChecker::instance().setUserId(uint(userId));
        QSignalSpy replies(m_manager->apiManager(), &QNetworkAccessManager::finished);
        tracker.customScreenTriggered(QStringLiteral("Global Search"));
        QVERIFY(finished.wait());
        QVERIFY(GoogleAnalyticsTracker::actions().isEmpty());
        while (replies.isEmpty() || !replies.last().at(0).value<QNetworkReply *>()->url().path().endsWith(
                                        QLatin1String("main/analytics")))
            QVERIFY(replies.wait());
        const QJsonArray reports = m_server->analytics().value(QStringLiteral("reports")).toArray();
        QCOMPARE(reports.size(), 1);
        QCOMPARE(reports.first().toObject().value(QStringLiteral("actions")).toArray().toVariantList(),
                 QVariant(before + QStringList{"Orders List/Open", "Global Search"}).toList());
        QCOMPARE(reports.first().toObject().value(QStringLiteral("tenant")).toString(),
                 QLatin1String(StandInServer::kFreightTenant));
    }
};

QTEST_GUILESS_MAIN(TestAnalytics)
#include "tst_analytics.moc"
