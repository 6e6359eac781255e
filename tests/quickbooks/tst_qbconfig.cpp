// The connection settings a run reads: the list and token requests against the
// stand-in over real HTTP (read back from its journal), the invoice item rule and
// the company file kept in the local settings.
#include "../network/networkfixture.h"
#include "core/settings/configurationmanager.h"
#include "gui/tools/quickbooks/quickbooksconfig.h"
#include "temporaryhome.h"
#include "testwaits.h"

#include <QFile>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

// Exact text a load finishes with when no usable connection results. It is compared literally, and
// loadOutcome() also uses it to recognise the cases without a row, so a new wording must be
// changed here too.
const QString kNotConnected = QStringLiteral("Error: Quickbooks is not connected in Preferences");

// One scripted reply in the shape StandInServer::script() is given: the HTTP status beside the
// JSON body. Only the failing cases need to pass a status.
QJsonObject answer(const QJsonValue &body, int status = 200)
{
    return QJsonObject{{QStringLiteral("status"), status}, {QStringLiteral("body"), body}};
}

// Wraps the rows in the "items" envelope of a list reply. An empty array is a well-formed reply
// without a connection; the "no array" case builds its broken envelope by hand instead.
QJsonObject list(const QJsonArray &rows)
{
    return QJsonObject{{QStringLiteral("items"), rows}};
}

// One connection row. The id is a QJsonValue so that cases can pass 0, "abc" or "-3"; the default
// 7 is the id that the checks on quickbooks-providers/7/token rely on.
QJsonObject row(const QString &type, bool loggedIn, const QJsonValue &id = 7)
{
    return QJsonObject{{QStringLiteral("id"), id}, {QStringLiteral("type"), type},
                       {QStringLiteral("loggedIn"), loggedIn}, {QStringLiteral("invoiceItem"), QStringLiteral("Freight")}};
}

} // namespace

// One home and one server serve the whole run, while init() gives every case and every data row a
// new signed-in session and an empty journal. Cases script replies, drive a QuickBooksConfig, and
// then read its fields and the journal. Request counts are exact only because nothing of an
// earlier case is left in the journal.
class QBConfigTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<TemporaryHome> home;
    // Members are destroyed in reverse order of declaration: the session goes first, then the
    // server it talks to, then the home.
    std::unique_ptr<StandInServer> server;
    // Replaced by init() before each case.
    std::unique_ptr<ClientSession> session;

    // Loads companyId and waits for the one finished; its text.
    QString load(QuickBooksConfig &config, uint companyId)
    {
        // The spy has to exist before load() starts. Since wait() counts only signals that arrive
        // while it waits, a finish emitted inside load() itself would be reported as "<no
        // finished>".
        QSignalSpy finished(&config, &QuickBooksConfig::finished);
        config.load(companyId);
        if (!finished.wait(10000))
            return QStringLiteral("<no finished>");
        QTest::qWait(50); // a second finished would come on the next turns
        // A wrong count becomes a text such as "<2 finished>", which equals no expected text, so
        // the caller's QCOMPARE fails and shows the reason.
        if (finished.size() != 1)
            return QStringLiteral("<%1 finished>").arg(finished.size());
        // The signal's argument is the error text; an empty one means that the load succeeded.
        return finished.first().first().toString();
    }
    // Token requests since the journal was last cleared.
    int tokenCalls() const { return server->journal(QStringLiteral("/token")).size(); }

private slots:
    void initTestCase()
    {
        home = std::make_unique<TemporaryHome>();
        server = std::make_unique<StandInServer>();
        // When this fails, Qt Test runs none of the cases and prints the server's own error text.
        QVERIFY2(server->isRunning(), qPrintable(server->errorString()));
        prepareClientFor(*server);
    }
    void init()
    {
        // The old session is destroyed before the new one is built. The assignment alone would
        // construct the new one while the old one still existed.
        session.reset();
        session = std::make_unique<ClientSession>(*server);
        QVERIFY(session->signIn(*server));
        // Scripts and journal are cleared after the sign-in, so its requests do not count towards
        // the case.
        server->clearScripts();
        server->clearJournal();
    }

    // The demo seed: company 1 online and signed in, company 2 desktop.
    void loadDemoConnections()
    {
        QuickBooksConfig online;
        QCOMPARE(load(online, 1), QString());
        QVERIFY(online.isOnline());
        QVERIFY(!online.token.isEmpty());
        QVERIFY(!online.realmId.isEmpty());
        QVERIFY(online.id.isValid());
        QCOMPARE(online.companyId, 1u);
        QCOMPARE(online.invoiceItem, QStringLiteral("Freight"));
        QCOMPARE(online.bankAccount, QStringLiteral("Operating Checking"));
        QVERIFY(online.rewriteExisting);
        QVERIFY(online.moneyCodesAccountId.isValid());

        const QJsonArray lists = server->journal(QStringLiteral("quickbooks-providers/list"));
        // One load asks for the list once, and for the token once further down.
        QCOMPARE(lists.size(), 1);
        const QList<QPair<QString, QString>> query = StandInServer::queryOf(lists.first());
        QStringList names;
        for (const auto &item : query)
            names << item.first;
        names.sort();
        // Sorted on both sides, so the order of the parameters is free, but an extra or a missing
        // one fails.
        QCOMPARE(names, (QStringList{"fields", "limit", "page", "search", "showToolTipsAndColors", "skipCount"}));
        QMap<QString, QString> items;
        for (const auto &item : query)
            items.insert(item.first, item.second);
        // The whole text is compared, order included: a field added to the request has to be added
        // here at the same place.
        QCOMPARE(items.value("fields"),
                 QStringLiteral("id,realmId,type,invoiceItem,invoiceItemOwner,invoiceItemLease,invoiceMemo,"
                                "generateInvoice,bankAccount,useChecks,sandbox,rewriteExisting,fuelCardsAccountId,"
                                "fuelCardsOwnerAccountId,fuelCardsLeaseAccountId,moneyCodesAccountId,"
                                "moneyCodesOwnerAccountId,moneyCodesLeaseAccountId,paycheckAccountId,"
                                "paycheckOwnerAccountId,paycheckLeaseAccountId,tollsAccountId,tollsOwnerAccountId,"
                                "tollsLeaseAccountId,loggedIn,paycheckAccountIdStaff"));
        QVERIFY(items.value("search").contains("companyId"));
        QCOMPARE(items.value("skipCount"), QStringLiteral("true"));
        QCOMPARE(items.value("showToolTipsAndColors"), QStringLiteral("false"));
        QCOMPARE(items.value("limit"), QStringLiteral("0"));
        QCOMPARE(items.value("page"), QStringLiteral("0"));
        QVERIFY(!items.contains("sort"));
        const QJsonArray tokens = server->journal(QStringLiteral("/token"));
        QCOMPARE(tokens.size(), 1);
        QVERIFY(StandInServer::queryOf(tokens.first()).isEmpty()); // no "refresh" on a load

        // Without this the token request of the online load would still be counted by tokenCalls()
        // below.
        server->clearJournal();
        QuickBooksConfig desktop;
        QCOMPARE(load(desktop, 2), QString());
        QVERIFY(!desktop.isOnline());
        QCOMPARE(desktop.type, int(QuickBooksConfig::Desktop));
        QCOMPARE(desktop.invoiceMemo, QStringLiteral("Thank you"));
        QVERIFY(desktop.token.isEmpty());
        // A desktop connection finishes without asking for a token at all.
        QCOMPARE(tokenCalls(), 0);
    }

    // Scripted list and token replies: the finished text and whether a token was asked for.
    void loadOutcome_data()
    {
        QTest::addColumn<QJsonArray>("listAnswers");
        // An empty array scripts no token reply; the rows that leave it empty also expect 0 token
        // requests.
        QTest::addColumn<QJsonArray>("tokenAnswers");
        QTest::addColumn<QString>("finishedText");
        QTest::addColumn<int>("tokenRequests");
        // The type held after the load: 0 desktop, 1 online, -1 for anything that is not one of
        // the two known texts.
        QTest::addColumn<int>("type");
        const QJsonObject goodToken = answer(QJsonObject{{"token", "t-1"}, {"realmId", "r-1"}});
        QTest::newRow("desktop") << QJsonArray{answer(list({row("Desktop", false)}))} << QJsonArray{} << QString() << 0 << 0;
        QTest::newRow("online signed in") << QJsonArray{answer(list({row("Online", true)}))} << QJsonArray{goodToken}
                                          << QString() << 1 << 1;
        // The load stops before the token request, yet the row itself was read, so the type is
        // already 1.
        QTest::newRow("online not signed in") << QJsonArray{answer(list({row("Online", false)}))} << QJsonArray{}
                                              << kNotConnected << 0 << 1;
        QTest::newRow("no row") << QJsonArray{answer(list({}))} << QJsonArray{} << kNotConnected << 0 << 0;
        // The message of a failed reply becomes the finished text unchanged, and the type stays at
        // its initial 0.
        QTest::newRow("list failed") << QJsonArray{answer(QJsonObject{{"message", "Database is down"}}, 500)}
                                     << QJsonArray{} << QStringLiteral("Database is down") << 0 << 0;
        // By the time the token fails the row has been taken, hence type 1 beside the error.
        QTest::newRow("token failed") << QJsonArray{answer(list({row("Online", true)}))}
                                      << QJsonArray{answer(QJsonObject{{"message", "No token"}}, 400)}
                                      << QStringLiteral("No token") << 1 << 1;
        // A token alone is not enough: without a realm the load ends as not connected, although
        // the request itself succeeded.
        QTest::newRow("token without realm") << QJsonArray{answer(list({row("Online", true)}))}
                                             << QJsonArray{answer(QJsonObject{{"token", "t-1"}})} << kNotConnected << 1 << 1;
        // An unknown type is no error: the load finishes with an empty text, asks for no token and
        // counts as not online, even though loggedIn is true.
        QTest::newRow("unknown type") << QJsonArray{answer(list({row("Cloud", true)}))} << QJsonArray{} << QString() << 0
                                      << -1;
        QTest::newRow("type missing") << QJsonArray{answer(list({QJsonObject{{"id", 7}}}))} << QJsonArray{} << QString()
                                      << 0 << -1;
        // The number 1 is not taken for the online type; only the text is read.
        QTest::newRow("type a number") << QJsonArray{answer(list({QJsonObject{{"id", 7}, {"type", 1}, {"loggedIn", true}}}))}
                                       << QJsonArray{} << QString() << 0 << -1;
        // The second row would need a token, so the 0 requests show that it was ignored.
        QTest::newRow("several rows, first wins") << QJsonArray{answer(list({row("Desktop", false), row("Online", true)}))}
                                                  << QJsonArray{} << QString() << 0 << 0;
        // An id of 0, "abc" or "-3" cannot address a token request. These three rows end as not
        // connected with no request sent, while the type of the row is kept.
        QTest::newRow("id zero") << QJsonArray{answer(list({row("Online", true, 0)}))} << QJsonArray{} << kNotConnected
                                 << 0 << 1;
        QTest::newRow("id abc") << QJsonArray{answer(list({row("Online", true, "abc")}))} << QJsonArray{}
                                << kNotConnected << 0 << 1;
        QTest::newRow("id -3") << QJsonArray{answer(list({row("Online", true, "-3")}))} << QJsonArray{} << kNotConnected
                               << 0 << 1;
        // A text in place of the array is treated like an empty list.
        QTest::newRow("no array") << QJsonArray{answer(QJsonObject{{"items", "nothing"}})} << QJsonArray{}
                                  << kNotConnected << 0 << 0;
    }
    void loadOutcome()
    {
        QFETCH(QJsonArray, listAnswers);
        QFETCH(QJsonArray, tokenAnswers);
        QFETCH(QString, finishedText);
        QFETCH(int, tokenRequests);
        QFETCH(int, type);
        server->script("GET", QStringLiteral("quickbooks-providers/list"), listAnswers);
        // The wildcard covers the token path whatever the provider id is.
        if (!tokenAnswers.isEmpty())
            server->script("GET", QStringLiteral("quickbooks-providers/*"), tokenAnswers);
        QuickBooksConfig config;
        // The company id is nonzero, so the companyId of 0 checked below can only mean that
        // nothing was taken.
        QCOMPARE(load(config, 5), finishedText);
        QCOMPARE(tokenCalls(), tokenRequests);
        // True for "no row" and "no array" only. "online not signed in" ends with the same text
        // and no token request, but its type of 1 shows that a row was read.
        const bool noRow = finishedText == kNotConnected && tokenRequests == 0 && type == 0;
        if (finishedText.isEmpty() || !noRow)
            QCOMPARE(config.type, type);
        // Type -1 counts as not online, just as 0 does.
        QCOMPARE(config.isOnline(), type == 1);
        if (noRow || finishedText == QLatin1String("Database is down"))
            QCOMPARE(config.companyId, 0u); // nothing taken
        // The 7 is the default id of row(): the token is asked for by the id of the connection,
        // not by company 5.
        if (tokenRequests == 1)
            QVERIFY(server->journal(QStringLiteral("quickbooks-providers/7/token")).size() == 1);
    }

    // A token reply with an empty row keeps the token and realm of the earlier load.
    void emptyTokenRowKeepsToken()
    {
        // Two replies, because each of the two loads asks for the list again.
        server->script("GET", QStringLiteral("quickbooks-providers/list"),
                       {answer(list({row("Online", true)})), answer(list({row("Online", true)}))});
        // The first load receives the token, the second one an empty array.
        server->script("GET", QStringLiteral("quickbooks-providers/7/token"),
                       {answer(QJsonObject{{"token", "t-1"}, {"realmId", "r-1"}}), answer(QJsonArray{})});
        QuickBooksConfig config;
        QCOMPARE(load(config, 5), QString());
        // An empty token row is no error either when an earlier load has left a token and a realm
        // behind.
        QCOMPARE(load(config, 5), QString());
        QCOMPARE(config.token, QStringLiteral("t-1"));
        QCOMPARE(config.realmId, QStringLiteral("r-1"));
    }

    // A refresh sends "refresh"="true"; the callback never runs once its context died,
    // and no finished comes once the object itself died.
    void requestTokenContext()
    {
        QuickBooksConfig config;
        bool called = false;
        {
            // The context dies at the closing brace, before the event loop has had a turn to
            // deliver the reply.
            QObject context;
            config.requestToken(1, &context, [&called](const QString &) { called = true; }, true);
        }
        // The death of the context does not hold back the request; only the callback is dropped.
        QVERIFY(TestWaits::waitFor([this]() { return tokenCalls() == 1; }, 10000));
        // The journal shows the request, not the delivery of its reply. Without this pause the
        // check on called could pass merely because the reply was still on its way.
        QTest::qWait(100);
        QVERIFY(!called);
        const QJsonArray tokens = server->journal(QStringLiteral("/token"));
        QCOMPARE(StandInServer::queryOf(tokens.first()),
                 (QList<QPair<QString, QString>>{{QStringLiteral("refresh"), QStringLiteral("true")}}));

        // Success is reported as an empty text, so the start value has to be something else to
        // tell "not called yet" from "called without error".
        QString error = QStringLiteral("<none>");
        QObject context;
        config.requestToken(1, &context, [&error](const QString &text) { error = text; });
        QVERIFY(TestWaits::waitFor([&error]() { return error != QLatin1String("<none>"); }, 10000));
        QCOMPARE(error, QString());
        QVERIFY(!config.token.isEmpty());

        server->clearJournal();
        // On the heap, so that it can be deleted while its list request is under way.
        auto *dying = new QuickBooksConfig;
        QSignalSpy finished(dying, &QuickBooksConfig::finished);
        dying->load(1);
        delete dying;
        // Waits until the list request has reached the server; before that, the absence of a token
        // request would prove nothing.
        QVERIFY(TestWaits::waitFor([this]() { return !server->journal(QStringLiteral("list")).isEmpty(); }, 10000));
        QTest::qWait(100);
        // Company 1 is online and signed in, so a living object would have gone on to ask for its
        // token.
        QCOMPARE(tokenCalls(), 0);
    }

    // Driver type 2 takes the owner item and 3 the lease item; 0, 1 and the unknown 9 take the
    // company's. The letters C, O and L mark which of the three fields the answer came from.
    void invoiceItemFor_data()
    {
        QTest::addColumn<int>("driverType");
        QTest::addColumn<QString>("owner");
        QTest::addColumn<QString>("lease");
        QTest::addColumn<QString>("expected");
        QTest::newRow("company") << 1 << "O" << "L" << "C";
        QTest::newRow("none") << 0 << "O" << "L" << "C";
        QTest::newRow("owner") << 2 << "O" << "L" << "O";
        // An empty item for the driver type falls back to the company's item instead of giving an
        // empty one.
        QTest::newRow("owner empty") << 2 << "" << "L" << "C";
        QTest::newRow("lease") << 3 << "O" << "L" << "L";
        QTest::newRow("lease empty") << 3 << "O" << "" << "C";
        QTest::newRow("unknown") << 9 << "O" << "L" << "C";
    }
    void invoiceItemFor()
    {
        QFETCH(int, driverType);
        QFETCH(QString, owner);
        QFETCH(QString, lease);
        QFETCH(QString, expected);
        QuickBooksConfig config;
        config.invoiceItem = QStringLiteral("C");
        config.invoiceItemOwner = owner;
        config.invoiceItemLease = lease;
        QCOMPARE(config.invoiceItemFor(driverType), expected);
    }

    void companyFile_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("plain") << QStringLiteral("C:/Company Files/north wind.qbw");
        // Characters outside ASCII would come back changed if writing and reading the file used
        // different encodings.
        QTest::newRow("non-ASCII") << QStringLiteral("/home/zoë/Bücher/Straße.qbw");
        QTest::newRow("long") << QString(2000, QLatin1Char('a'));
        // An empty path must replace the value stored earlier, not leave it in place.
        QTest::newRow("empty") << QString();
    }
    // Stored unchanged and saved, so it survives a reload of configuration.ini.
    void companyFile()
    {
        QFETCH(QString, path);
        // Stored first so that each row overwrites something; otherwise the empty row would pass
        // even if nothing were written.
        QuickBooksConfig::setCompanyFile(11, QStringLiteral("before"));
        QuickBooksConfig::setCompanyFile(11, path);
        QCOMPARE(QuickBooksConfig::getCompanyFile(11), path);
        const ConfigurationManager reread; // reads configuration.ini afresh
        // The key ends in the company id, which is what keeps the files of different companies
        // apart.
        QCOMPARE(reread.getLocalValue(QStringLiteral("QuickBooksCompanyFile_11")).toString(), path);
        QuickBooksConfig config;
        // companyFile() looks the path up by this field, so no load is needed here.
        config.companyId = 11;
        QCOMPARE(config.companyFile(), path);
        // Company 12 was never given a file: the answer is empty, not the value of company 11.
        QCOMPARE(QuickBooksConfig::getCompanyFile(12), QString());
    }
};

// Runs on a QCoreApplication, which gives the network code its event loop without needing a
// display.
QTEST_GUILESS_MAIN(QBConfigTest)
#include "tst_qbconfig.moc"
