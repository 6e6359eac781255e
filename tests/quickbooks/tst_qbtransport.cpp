// The accounting transport: the online sender against the stand-in's QuickBooks
// Online API over real HTTP, the desktop sender through a fake SDK proxy, and the
// request processor that picks between them.
#include "../network/networkfixture.h"
#include "fakehttpscheduler.h"
#include "gui/models/quickbooks/qbcustomer.h"
#include "gui/models/quickbooks/qbcustomerquery.h"
#include "gui/models/quickbooks/qbimportreaders.h"
#include "gui/models/quickbooks/qbonlinerequestsender.h"
#include "gui/models/quickbooks/qbonlineresponse.h"
#include "gui/models/quickbooks/qbrequestprocessor.h"
#include "gui/models/quickbooks/qbsdkrequestsender.h"
#include "gui/models/quickbooks/qbsdkresponse.h"
#include "gui/models/quickbooks/sdkproxyrun.h"
#include "gui/tools/quickbooks/quickbooksconfig.h"
#include "core/settings/configurationmanager.h"
#include "temporaryhome.h"
#include "testwaits.h"

#include <QFileInfo>
#include <QPointer>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <memory>

namespace {

// Both values go in through one arg call, so a percent sign in the detail is not taken for a
// placeholder, and the code fills two places, the message and the code field. The text is pasted
// in unescaped: a quote or backslash in the detail would make the JSON unreadable.
QString fault(const QString &code, const QString &detail)
{
    return QStringLiteral(R"({"Fault":{"Error":[{"Message":"Fault %1","Detail":"%2","code":"%1"}],"type":"ValidationFault"}})")
        .arg(code, detail);
}

// The head begins with the XML declaration at its very first character. The "leading white space"
// row depends on that: it puts one blank in front and expects the answer to be unreadable.
const QString kSdkHead = QStringLiteral(R"(<?xml version="1.0" ?><QBXML><QBXMLMsgsRs>)");
const QString kSdkTail = QStringLiteral("</QBXMLMsgsRs></QBXML>");

// A customer add or mod answer of the desktop edition.
QString sdkAnswer(const QString &element, const QString &severity, const QString &code, const QString &message,
                  const QString &records = {}, const QString &requestId = QStringLiteral("%REQUESTID%"))
{
    // The default request id is a marker that stands for the id of the request being answered; a
    // fixed id such as requestID_1 gives the mismatch case, and an empty one serves the query
    // answers in repairs_data. The records are appended after the arg call, so their text is never
    // searched for placeholders.
    return kSdkHead + QStringLiteral(R"(<%1 requestID="%2" statusCode="%3" statusSeverity="%4" statusMessage="%5">)")
                          .arg(element, requestId, code, severity, message)
        + records + QStringLiteral("</%1>").arg(element) + kSdkTail;
}

// One step of the proxy script that makes the run write this text as its answer.
QJsonObject sdk(const QString &text)
{
    return QJsonObject{{QStringLiteral("text"), text}};
}

QString sdkError(const QString &code, const QString &message, const QString &records = {})
{
    // The element is CustomerAddRs even where the script answers a modification, as in the 3200
    // and 3120 rows. Those rows pass because the sender goes by the request id and the status, not
    // by the element's name.
    return sdkAnswer(QStringLiteral("CustomerAddRs"), QStringLiteral("Error"), code, message, records);
}

// Used for adds as well as modifications, although the element is CustomerModRs. Severity Info
// with code 0 is the success case; the default record carries an id and an edit sequence like a
// real answer.
QString sdkOk(const QString &records = QStringLiteral("<CustomerRet><ListID>80-1</ListID><EditSequence>7</EditSequence></CustomerRet>"))
{
    return sdkAnswer(QStringLiteral("CustomerModRs"), QStringLiteral("Info"), QStringLiteral("0"),
                     QStringLiteral("Status OK"), records);
}

} // namespace

class QBTransportTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<TemporaryHome> home;
    // Members are destroyed in reverse order, so the session goes before the server it is signed
    // in to, and the temporary home goes last.
    std::unique_ptr<StandInServer> server;
    std::unique_ptr<ClientSession> session;
    QList<StandInServer::Header> admin;
    // The id of company 1's connection as decimal text, ready to be put into a path.
    QString providerId;
    // Read again in init, and part of every accounting path the tests expect.
    QString realm;
    // Shared with the fake proxy through an environment variable: script.json goes in, runs.jsonl
    // comes out.
    QTemporaryDir proxyDir;

    // Company 1's online connection with a fresh token from the stand-in.
    std::unique_ptr<QuickBooksConfig> onlineConfig(bool rewrite = false)
    {
        auto config = std::make_unique<QuickBooksConfig>();
        // A plain read without refresh=true, so it leaves the current token valid and refreshCalls
        // does not count it.
        const QJsonObject token = server->call("GET", QStringLiteral("quickbooks-providers/%1/token").arg(providerId), {}, admin).object();
        config->token = token.value("token").toString();
        config->realmId = token.value("realmId").toString();
        config->id = providerId;
        // Must match the company that initTestCase looked for when it chose providerId.
        config->companyId = 1;
        config->type = QuickBooksConfig::Online;
        config->rewriteExisting = rewrite;
        return config;
    }
    static std::unique_ptr<QuickBooksConfig> desktopConfig(bool rewrite = false)
    {
        // The type keeps its default, which the processor takes for the desktop edition, as
        // processorSenders shows.
        auto config = std::make_unique<QuickBooksConfig>();
        config->companyId = 1;
        config->rewriteExisting = rewrite;
        return config;
    }
    // The token refreshes the client asked for.
    int refreshCalls() const
    {
        int count = 0;
        // Only a query of exactly refresh=true counts. The comparison yields 0 or 1, so reads made
        // by onlineConfig add nothing to the sum.
        for (const QJsonValue &call : server->journal(QStringLiteral("quickbooks-providers/%1/token").arg(providerId)))
            count += call.toObject().value("query").toString() == QStringLiteral("refresh=true");
        return count;
    }
    QString companyPath(const QString &entity) const
    {
        return QStringLiteral("/v3/company/%1/%2").arg(realm, entity);
    }
    static std::unique_ptr<QBCustomer> customer(const QString &name)
    {
        // Without an id the senders treat the request as an add; tests that want an update set the
        // id themselves.
        auto c = std::make_unique<QBCustomer>();
        c->name = name;
        c->companyName = name;
        return c;
    }
    // Sends and waits for the one finished; the response.
    static QBResponseShared sendAndWait(IQBRequestSender &sender, IQBFieldRequest *request, int *finishedCount = nullptr)
    {
        // The spy must exist before send, or a finished emitted inside send would be missed. For
        // the same reason the spy is checked before waiting: wait only reacts to a further signal.
        // A null response means that nothing came within 20 seconds.
        QSignalSpy spy(&sender, &IQBRequestSender::finished);
        sender.send(request);
        if (spy.isEmpty() && !spy.wait(20000))
            return {};
        // One more turn of the event loop lets a second finished that is already queued arrive, so
        // that finishedCount can expose it.
        QTest::qWait(0);
        if (finishedCount)
            *finishedCount = int(spy.size());
        // The first argument of the first emission, even if there were more.
        return spy.constFirst().constFirst().value<QBResponseShared>();
    }
    // The fake proxy's script and its record of runs.
    void scriptProxy(const QJsonArray &answers)
    {
        // The run record of an earlier test or row would otherwise be counted with the new one.
        QFile::remove(proxyDir.filePath("runs.jsonl"));
        QFile script(proxyDir.filePath("script.json"));
        // A failed check here leaves only this helper, not the calling test, though the test is
        // still marked as failed.
        QVERIFY(script.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // The file is flushed and closed when script goes out of scope, which is before the caller
        // can start the proxy.
        script.write(QJsonDocument(answers).toJson());
    }
    QList<QJsonObject> proxyRuns() const
    {
        QList<QJsonObject> runs;
        QFile file(proxyDir.filePath("runs.jsonl"));
        // No file means the proxy has not run since scriptProxy, and the result is an empty list
        // rather than an error.
        if (file.open(QIODevice::ReadOnly)) {
            for (const QByteArray &line : file.readAll().split('\n')) {
                // Each run is one line of JSON, so the split leaves an empty piece after the last
                // line break.
                if (!line.isEmpty())
                    runs.append(QJsonDocument::fromJson(line).object());
            }
        }
        return runs;
    }
    // The desktop sender runs on a thread of its own, as the processor runs it.
    static QBResponseShared sendDesktop(QBSdkRequestSender &sender, IQBFieldRequest *request)
    {
        QBResponseShared response;
        // The connection has to be direct. The sender belongs to the test's thread, so a signal
        // emitted from the worker would otherwise be queued for an event loop that is blocked in
        // wait, and response would still be null on return.
        QObject::connect(&sender, &IQBRequestSender::finished, &sender,
                         [&response](QBResponseShared r) { response = r; }, Qt::DirectConnection);
        std::unique_ptr<QThread> thread(QThread::create([&sender, request] { sender.send(request); }));
        thread->start();
        // Waiting for the thread also makes it correct to read response without a lock: the worker
        // has ended by then. The wait has no limit of its own and relies on the proxy timeout set
        // in init.
        thread->wait();
        return response;
    }

private slots:
    void initTestCase();
    void init();

    // Qt Test calls a _data slot first to fill the table and then runs the test of the same name
    // once per row, with init before each row.
    void onlineCall_data();
    void onlineCall();
    void tooManyRequests_data();
    void tooManyRequests();
    void refreshAfterTooManyRequests();
    void tokenRotation();
    void unauthorizedBound();
    void onlineFailures_data();
    void onlineFailures();
    void lookupBeforeUpdate();
    void rewrite_data();
    void rewrite();

    void proxyCommandLine();
    void proxyAnswers_data();
    void proxyAnswers();
    void proxyKilled();
    void repairs_data();
    void repairs();

    void processorSenders();
    void processorDesktopOrder();
    void processorDeletedDuringDesktopTask();
    void realProxyCustomerRoad();
};

void QBTransportTest::initTestCase()
{
    home = std::make_unique<TemporaryHome>();
    server = std::make_unique<StandInServer>();
    QVERIFY2(server->isRunning(), qPrintable(server->errorString()));
    prepareClientFor(*server);
    // The administrator of the freight tenant signs in outside the client, which gives the tests
    // access to the connection list and the tokens whatever the client session does.
    admin = StandInServer::sessionHeaders(server->signIn(QLatin1String(StandInServer::kAdministrator),
                                                         server->demoPassword(), QLatin1String(StandInServer::kFreightTenant)));
    QVERIFY(!admin.isEmpty());
    const QJsonArray providers = server->call("GET", QStringLiteral("quickbooks-providers/list"), {}, admin)
                                     .object().value("items").toArray();
    for (const QJsonValue &provider : providers) {
        // The loop does not stop at a match, so with several connections for company 1 the last
        // one listed would be used.
        if (provider.toObject().value("companyId").toInteger() == 1)
            providerId = QString::number(provider.toObject().value("id").toInteger());
    }
    QVERIFY2(!providerId.isEmpty(), "company 1 has an online connection in the demo seed");
    qputenv("VELQUOR_QBO_HOST", server->host().toUtf8());
    qputenv("VELQUOR_QBO_SANDBOX_HOST", QStringLiteral("http://localhost:%1").arg(server->port()).toUtf8());
    QVERIFY(proxyDir.isValid());
    // Child processes inherit the environment, so this is how the fake proxy finds its script.
    qputenv("FAKE_TALLYPORT_DIR", proxyDir.path().toUtf8());
    QVERIFY2(QFileInfo(SdkProxyRun::programPath()).isExecutable(), "the tests run the fake proxy");
}

void QBTransportTest::init()
{
    // The old session is destroyed before the new one is built. Assigning alone would construct
    // the new one first, and two sessions would exist for a moment.
    session.reset();
    session = std::make_unique<ClientSession>(*server);
    QVERIFY(session->signIn(*server));
    server->clearScripts();
    // Tests compare exact call counts, so calls left over from the previous row, including its
    // setup, have to go.
    server->clearJournal();
    realm = onlineConfig()->realmId;
    QVERIFY(!realm.isEmpty());
    // The timeout is static and outlasts a test: proxyKilled lowers it to 300 ms, and later tests
    // need the long one back.
    SdkProxyRun::setTimeoutMs(30000);
}

// --- online ---

void QBTransportTest::onlineCall_data()
{
    QTest::addColumn<bool>("query");
    QTest::addColumn<bool>("sandbox");
    QTest::newRow("add") << false << false;
    QTest::newRow("query") << true << false;
    // A sandbox call differs from the first row only in the host it goes to; path, headers and
    // body are checked the same way.
    QTest::newRow("add on the sandbox") << false << true;
}

void QBTransportTest::onlineCall()
{
    QFETCH(bool, query);
    QFETCH(bool, sandbox);
    auto config = onlineConfig();
    config->sandbox = sandbox;
    QBOnlineRequestSender sender;
    // The test keeps ownership and the sender works on the same object, which is how tests later
    // see a refreshed token in config->token. The config is declared before the sender so that it
    // outlives it.
    sender.setConfig(config.get());
    // The row's tag keeps names apart, because the server is shared by all rows and refuses a name
    // it already has.
    const QString name = QStringLiteral("Call %1").arg(QTest::currentDataTag());
    std::unique_ptr<IQBFieldRequest> request;
    if (query) {
        auto q = std::make_unique<QBCustomerQuery>();
        q->name = name;
        request = std::move(q);
    } else {
        request = customer(name);
    }
    const QBResponseShared response = sendAndWait(sender, request.get());
    QVERIFY(response);
    QCOMPARE(sender.errorText(), QString());

    const QJsonArray calls = server->journal(QStringLiteral("/v3/company/"));
    // Exactly one call also shows that an add goes out directly, without a lookup before it.
    QCOMPARE(calls.size(), 1);
    const QJsonObject call = calls.first().toObject();
    QCOMPARE(call.value("method").toString(), query ? QStringLiteral("GET") : QStringLiteral("POST"));
    QCOMPARE(call.value("path").toString(), companyPath(query ? QStringLiteral("query") : QStringLiteral("customer")));
    QCOMPARE(headerOf(call, "Authorization"), QStringLiteral("Bearer ") + config->token);
    QCOMPARE(headerOf(call, "Accept"), QStringLiteral("application/json"));
    QCOMPARE(headerOf(call, "Content-Type"), QStringLiteral("application/json;charset=UTF-8"));
    QCOMPARE(headerOf(call, "Host").startsWith(QStringLiteral("localhost:")), sandbox);
    if (query) {
        QCOMPARE(call.value("body").toString(), QString());
        QVERIFY(call.value("query").toString().contains(QStringLiteral("DisplayName")));
    } else {
        QCOMPARE(QJsonDocument::fromJson(call.value("body").toString().toUtf8()).object().value("DisplayName").toString(), name);
        QVERIFY(!response->id().isEmpty());
    }
}

void QBTransportTest::tooManyRequests_data()
{
    QTest::addColumn<int>("refusals");
    QTest::addColumn<QString>("error");
    // Three refusals lead to three resends, and the fourth call is accepted. With eleven, the
    // first call and ten resends are all refused, so the eleventh refusal is delivered as the
    // error and the accepting answer is never reached.
    QTest::newRow("three, then accepted") << 3 << QString();
    QTest::newRow("eleven: the last is delivered") << 11 << QStringLiteral("Too Many Requests");
}

void QBTransportTest::tooManyRequests()
{
    QFETCH(int, refusals);
    QFETCH(QString, error);
    // Records the delays the sender asks for instead of letting them pass. Three real waits of 10
    // seconds would already exceed the 20 seconds that sendAndWait allows.
    FakeHttpScheduler scheduler;
    QJsonArray answers;
    for (int i = 0; i < refusals; ++i)
        answers.append(answer(429, QJsonObject{{"message", "Slow down."}}));
    answers.append(QJsonObject{{"pass", true}});
    server->script("POST", companyPath("customer"), answers);
    auto config = onlineConfig();
    QBOnlineRequestSender sender;
    sender.setConfig(config.get());
    auto request = customer(QStringLiteral("Busy %1").arg(refusals));
    int finishedCount = 0;
    const QBResponseShared response = sendAndWait(sender, request.get(), &finishedCount);
    QVERIFY(response);
    // The refusals on the way must not be reported one by one: the caller hears a single finished
    // at the end.
    QCOMPARE(finishedCount, 1);
    QCOMPARE(sender.errorText(), error);
    // For 3 refusals this is 3, so three delays and 4 calls; for 11 it is 10, so ten delays and 11
    // calls.
    const int resends = qMin(refusals, 10);
    QCOMPARE(scheduler.delaysFor(&sender), QList<qint64>(resends, 10000));
    QCOMPARE(server->journal(companyPath("customer")).size(), resends + 1);
}

void QBTransportTest::refreshAfterTooManyRequests()
{
    FakeHttpScheduler scheduler;
    // The answers are used up in order, one per call: wait and resend, refresh the token and
    // resend, then succeed.
    server->script("POST", companyPath("customer"), {answer(429), answer(401), QJsonObject{{"pass", true}}});
    auto config = onlineConfig();
    // A copy is needed because the sender writes the refreshed token into the same config.
    const QString oldToken = config->token;
    QBOnlineRequestSender sender;
    sender.setConfig(config.get());
    auto request = customer(QStringLiteral("Refreshed"));
    QVERIFY(sendAndWait(sender, request.get()));
    QCOMPARE(sender.errorText(), QString());
    // The busy answer costs 10 seconds, while the resend after the refresh is scheduled almost at
    // once, after 1 ms.
    QCOMPARE(scheduler.delaysFor(&sender), (QList<qint64>{10000, 1}));
    QVERIFY(config->token != oldToken);
    QCOMPARE(refreshCalls(), 1);
    const QJsonArray calls = server->journal(companyPath("customer"));
    QCOMPARE(calls.size(), 3);
    // The last call has to carry the new token; a request resent with its old header would be
    // refused again.
    QCOMPARE(headerOf(calls.last(), "Authorization"), QStringLiteral("Bearer ") + config->token);
}

void QBTransportTest::tokenRotation()
{
    FakeHttpScheduler scheduler;
    auto config = onlineConfig();
    const QString oldToken = config->token;
    // Someone else refreshed the connection: the token the sender holds is void.
    server->call("GET", QStringLiteral("quickbooks-providers/%1/token?refresh=true").arg(providerId), {}, admin);
    config->realmId = realm;
    QBOnlineRequestSender sender;
    sender.setConfig(config.get());
    auto request = customer(QStringLiteral("Rotated"));
    const QBResponseShared response = sendAndWait(sender, request.get());
    QVERIFY(response);
    QCOMPARE(sender.errorText(), QString());
    QVERIFY(!response->id().isEmpty());
    QVERIFY(config->token != oldToken);
    // The refresh replaces the token but must leave the realm intact, since the resend's path is
    // built from it.
    QCOMPARE(config->realmId, realm);
    const QJsonArray calls = server->journal(companyPath("customer"));
    QCOMPARE(calls.size(), 2);
    QCOMPARE(calls.at(0).toObject().value("status").toInt(), 401);
    QCOMPARE(headerOf(calls.at(1), "Authorization"), QStringLiteral("Bearer ") + config->token);
}

void QBTransportTest::unauthorizedBound()
{
    FakeHttpScheduler scheduler;
    // The last argument keeps the single answer in force for later calls, so the resend is refused
    // as well.
    server->script("POST", companyPath("customer"), {answer(401)}, true);
    auto config = onlineConfig();
    QBOnlineRequestSender sender;
    sender.setConfig(config.get());
    auto request = customer(QStringLiteral("Refused"));
    int finishedCount = 0;
    const QBResponseShared response = sendAndWait(sender, request.get(), &finishedCount);
    QVERIFY(response);
    QCOMPARE(finishedCount, 1);
    QCOMPARE(sender.errorText(), QStringLiteral("Unauthorized"));
    // The first call, one refresh and one resend. The second 401 is then delivered, which keeps a
    // connection that is refused for good from refreshing without end.
    QCOMPARE(server->journal(companyPath("customer")).size(), 2);
    QCOMPARE(refreshCalls(), 1);
}

void QBTransportTest::onlineFailures_data()
{
    QTest::addColumn<QJsonObject>("scripted");
    QTest::addColumn<int>("timeoutMs");
    QTest::addColumn<QString>("error");
    QTest::newRow("fault in a 200") << answer(200, QJsonDocument::fromJson(fault("6000", "A business rule failed.").toUtf8()).object())
                                    << 60000 << QStringLiteral("A business rule failed.");
    // With no error entry to take a text from, the sender falls back to a fixed message of its own
    // instead of reporting success.
    QTest::newRow("fault without errors") << answer(200, QJsonObject{{"Fault", QJsonObject{{"type", "SystemFault"}}}})
                                          << 60000 << QStringLiteral("QuickBooks Online reported a fault without an error.");
    // The body is given in Base64 because a scripted JSON object could not hold text that is not
    // JSON. For a 200 an unreadable body is itself the error.
    QTest::newRow("200 that is not JSON") << QJsonObject{{"status", 200}, {"bodyBase64", QString::fromLatin1(QByteArray("<html>").toBase64())}, {"contentType", "text/html"}}
                                          << 60000 << QStringLiteral("Can't read response!");
    // Here the status already tells of the failure, so the HTTP reason phrase is reported rather
    // than the unreadable body.
    QTest::newRow("500 that is not JSON") << QJsonObject{{"status", 500}, {"bodyBase64", QString::fromLatin1(QByteArray("oops").toBase64())}, {"contentType", "text/plain"}}
                                          << 60000 << QStringLiteral("Internal Server Error");
    // The server holds the answer for 3000 ms while the sender gives up after 200 ms. The other
    // rows allow 60 seconds, so the timeout cannot decide their result.
    QTest::newRow("stalled call") << QJsonObject{{"pass", true}, {"delayMs", 3000}} << 200 << QStringLiteral("No response!");
}

void QBTransportTest::onlineFailures()
{
    QFETCH(QJsonObject, scripted);
    QFETCH(int, timeoutMs);
    QFETCH(QString, error);
    server->script("POST", companyPath("customer"), {scripted});
    auto config = onlineConfig();
    QBOnlineRequestSender sender;
    sender.setTransferTimeout(timeoutMs);
    sender.setConfig(config.get());
    auto request = customer(QStringLiteral("Failing"));
    int finishedCount = 0;
    // A failed call still delivers a response object; the failure itself is read from errorText.
    QVERIFY(sendAndWait(sender, request.get(), &finishedCount));
    QCOMPARE(finishedCount, 1);
    QCOMPARE(sender.errorText(), error);
}

void QBTransportTest::lookupBeforeUpdate()
{
    auto config = onlineConfig();
    QBOnlineRequestSender sender;
    sender.setConfig(config.get());
    auto first = customer(QStringLiteral("Looked Up"));
    const QBResponseShared added = sendAndWait(sender, first.get());
    QVERIFY(added);
    // Leaves the add out of the count below.
    server->clearJournal();

    auto known = customer(QStringLiteral("Looked Up"));
    // The caller supplies only the id and the changed fields, not the SyncToken; the sender has to
    // look that up.
    known->id = added->id();
    known->email = QStringLiteral("ap@lookedup.example");
    const QBResponseShared updated = sendAndWait(sender, known.get());
    QVERIFY(updated);
    QCOMPARE(sender.errorText(), QString());
    const QJsonArray calls = server->journal(QStringLiteral("/v3/company/"));
    QCOMPARE(calls.size(), 2);
    QCOMPARE(calls.at(0).toObject().value("path").toString(), companyPath("query"));
    QCOMPARE(calls.at(1).toObject().value("query").toString(), QStringLiteral("operation=update"));
    QCOMPARE(QJsonDocument::fromJson(calls.at(1).toObject().value("body").toString().toUtf8()).object().value("SyncToken").toString(),
             QStringLiteral("0"));
    QCOMPARE(updated->value("SyncToken"), QStringLiteral("1"));
}

void QBTransportTest::rewrite_data()
{
    QTest::addColumn<bool>("rewrite");
    QTest::addColumn<bool>("existing");
    QTest::addColumn<QJsonArray>("scripted");
    QTest::addColumn<QString>("error");
    QTest::addColumn<int>("calls");
    QTest::addColumn<QString>("responseCode");
    QTest::newRow("duplicate, rewrite off") << false << true << QJsonArray() << QStringLiteral("The name supplied already exists.")
                                            << 1 << QStringLiteral("6240");
    // Three calls: the add that is refused, the lookup of the existing customer, and the update.
    QTest::newRow("duplicate, rewritten") << true << true << QJsonArray() << QString() << 3 << QString();
    // Nothing is stored under this name, so the lookup finds no customer to update. The two faults
    // differ in text only to show which one reaches the caller: it is the first.
    QTest::newRow("6140, not found") << true << false
        << QJsonArray{answer(400, QJsonDocument::fromJson(fault("6140", "First fault.").toUtf8()).object()),
                      answer(400, QJsonDocument::fromJson(fault("6140", "Second fault.").toUtf8()).object())}
        << QStringLiteral("First fault.") << 3 << QStringLiteral("6140");
}

void QBTransportTest::rewrite()
{
    QFETCH(bool, rewrite);
    QFETCH(bool, existing);
    QFETCH(QJsonArray, scripted);
    QFETCH(QString, error);
    QFETCH(int, calls);
    QFETCH(QString, responseCode);
    auto config = onlineConfig(rewrite);
    QBOnlineRequestSender sender;
    sender.setConfig(config.get());
    const QString name = QStringLiteral("Twice %1").arg(QTest::currentDataTag());
    if (existing) {
        auto first = customer(name);
        QVERIFY(sendAndWait(sender, first.get()));
        QCOMPARE(sender.errorText(), QString());
    }
    // The setup add above must not count. The script is also set only after it, or the setup would
    // use up the first answer.
    server->clearJournal();
    if (!scripted.isEmpty())
        server->script("POST", companyPath("customer"), scripted);

    auto second = customer(name);
    second->email = QStringLiteral("new@twice.example");
    const QBResponseShared response = sendAndWait(sender, second.get());
    QVERIFY(response);
    QVERIFY2(sender.errorText().startsWith(error), qPrintable(sender.errorText()));
    QCOMPARE(response->statusCode(), responseCode);
    // Even when the name was rewritten as an update of an existing customer, the request comes
    // back without an id, as the caller handed it over.
    QCOMPARE(second->id, QString());
    QCOMPARE(server->journal(QStringLiteral("/v3/company/")).size(), calls);
    if (rewrite && existing)
        QCOMPARE(response->valueAt({"PrimaryEmailAddr", "Address"}, 1), QStringLiteral("new@twice.example"));
}

// --- desktop ---

void QBTransportTest::proxyCommandLine()
{
    // The key ends in the company id, so it applies to the config of company 1 that desktopConfig
    // makes.
    ConfigurationManager::instance().setLocalValue(QStringLiteral("QuickBooksCompanyFile_1"), QStringLiteral("/srv/books/Company File.qbw"));
    scriptProxy({sdk(sdkOk())});
    auto config = desktopConfig();
    QBSdkRequestSender sender;
    sender.setConfig(config.get());
    // The name holds a letter outside ASCII and an ampersand, to check the encoding and the XML
    // escaping in one request.
    auto request = customer(QStringLiteral("Zoë & Co"));
    const QBResponseShared response = sendDesktop(sender, request.get());
    QVERIFY(response);
    QCOMPARE(sender.errorText(), QString());

    const QList<QJsonObject> runs = proxyRuns();
    QCOMPARE(runs.size(), 1);
    const QStringList arguments = runs.first().value("arguments").toVariant().toStringList();
    // Five fixed arguments, the last of them the company file, followed by two files made for this
    // run. The path contains a blank and still has to arrive as one argument.
    QCOMPARE(arguments.size(), 7);
    QCOMPARE(arguments.mid(0, 5), (QStringList{"-i", "TMS", "-n", "Velquor TMS", "/srv/books/Company File.qbw"}));
    // The raw bytes are compared, not decoded text: the ë has to be the two UTF-8 bytes C3 AB, and
    // the ampersand has to be escaped.
    const QByteArray requestBytes = QByteArray::fromBase64(runs.first().value("requestBytes").toString().toLatin1());
    QVERIFY(requestBytes.startsWith("<?xml version=\"1.0\" encoding=\"utf-8\"?><?qbxml version=\"13.0\" ?>"));
    QVERIFY(requestBytes.contains("Zo\xc3\xab &amp; Co"));
    // Both files of the run have to be gone once the response is delivered.
    QVERIFY(!QFileInfo::exists(arguments.at(5)));
    QVERIFY(!QFileInfo::exists(arguments.at(6)));
    // The setting would otherwise carry over to the later desktop tests.
    ConfigurationManager::instance().setLocalValue(QStringLiteral("QuickBooksCompanyFile_1"), QString());
}

void QBTransportTest::proxyAnswers_data()
{
    QTest::addColumn<QJsonObject>("scripted");
    QTest::addColumn<bool>("query");
    QTest::addColumn<QString>("error");
    // Tabs, line breaks and runs of blanks each become one blank, and those at the ends are
    // dropped, so the three lines of output become a single sentence.
    QTest::newRow("standard error folded") << QJsonObject{{"write", false}, {"stderr", "\tError = 80040408,\n  Could not start\r\n QuickBooks.\n"}}
                                           << false << QStringLiteral("Error = 80040408, Could not start QuickBooks.");
    QTest::newRow("input file unreadable") << QJsonObject{{"write", false}, {"stderr", "Could not read the XML input file.\n"}}
                                           << false << QStringLiteral("Could not read the XML input file.");
    // With neither an answer nor a word on standard error, the general message is all that is left
    // to report.
    QTest::newRow("nothing written, nothing said") << QJsonObject{{"write", false}} << false << QStringLiteral("Can't read response!");
    QTest::newRow("leading white space") << sdk(QStringLiteral(" ") + sdkOk()) << false << QStringLiteral("Can't read response!");
    QTest::newRow("binary") << sdk(QString::fromLatin1("\x01\x02\xff garbage")) << false << QStringLiteral("Can't read response!");
    // 50 * 1024 * 1024 is 52,428,800 bytes. The answer is turned down for its size, with a message
    // of its own, not as unreadable.
    QTest::newRow("50 MB") << QJsonObject{{"bytes", 50 * 1024 * 1024}} << false << QStringLiteral("The QuickBooks answer is too large to read.");
    // The same empty document counts as an error for an add, which needs its request id confirmed,
    // but as an empty result for the query in the next row.
    QTest::newRow("header only, add") << sdk(QStringLiteral("<?xml version=\"1.0\"?>")) << false << QStringLiteral("Wrong response RequestID!");
    QTest::newRow("header only, query") << sdk(QStringLiteral("<?xml version=\"1.0\"?>")) << true << QString();
    QTest::newRow("wrong request id") << sdk(sdkAnswer("CustomerAddRs", "Info", "0", "Status OK", {}, "requestID_1")) << false
                                      << QStringLiteral("Wrong response RequestID!");
    // The id matches, so the check passes on to the status, which is absent. This separates the
    // two messages: the request id is judged before the status.
    QTest::newRow("right request id without status") << sdk(kSdkHead + QStringLiteral(R"(<CustomerAddRs requestID="%REQUESTID%"></CustomerAddRs>)") + kSdkTail)
                                                     << false << QStringLiteral("The response has no status!");
    QTest::newRow("error without repair") << sdk(sdkError("3170", "There was an error when modifying.")) << false
                                          << QStringLiteral("There was an error when modifying.");
}

void QBTransportTest::proxyAnswers()
{
    QFETCH(QJsonObject, scripted);
    QFETCH(bool, query);
    QFETCH(QString, error);
    scriptProxy({scripted});
    // Rewriting is switched on so that the single run checked below shows that none of these
    // answers sets off a repair, not even the last row's error.
    auto config = desktopConfig(true);
    QBSdkRequestSender sender;
    sender.setConfig(config.get());
    std::unique_ptr<IQBFieldRequest> request;
    if (query)
        request = std::make_unique<QBCustomerQuery>();
    else
        request = customer(QStringLiteral("Answered"));
    const QBResponseShared response = sendDesktop(sender, request.get());
    QVERIFY(response);
    QCOMPARE(sender.errorText(), error);
    QCOMPARE(proxyRuns().size(), 1);
    const QStringList arguments = proxyRuns().first().value("arguments").toVariant().toStringList();
    // The last file of the command line has to be removed after failures too, including the 50 MB
    // answer.
    QVERIFY(!QFileInfo::exists(arguments.last()));
}

void QBTransportTest::proxyKilled()
{
    // Far shorter than the 20 seconds the script holds the answer back, so the run has to be cut
    // off. The next init restores the normal value.
    SdkProxyRun::setTimeoutMs(300);
    scriptProxy({QJsonObject{{"stderr", "Opening the company file"}, {"delayMs", 20000}, {"text", sdkOk()}}});
    auto config = desktopConfig();
    QBSdkRequestSender sender;
    sender.setConfig(config.get());
    auto request = customer(QStringLiteral("Hanging"));
    QElapsedTimer clock;
    clock.start();
    QVERIFY(sendDesktop(sender, request.get()));
    // The limit lies between the 300 ms timeout and the 20 second delay: staying below it proves
    // the sender did not wait for the proxy to finish by itself.
    QVERIFY(clock.elapsed() < 10000);
    // What the proxy had written to standard error before it was stopped becomes the error text.
    QCOMPARE(sender.errorText(), QStringLiteral("Opening the company file"));
    const QStringList arguments = proxyRuns().first().value("arguments").toVariant().toStringList();
    QVERIFY(!QFileInfo::exists(arguments.at(5)));
    QVERIFY(!QFileInfo::exists(arguments.at(6)));
}

void QBTransportTest::repairs_data()
{
    const QString found = QStringLiteral("<CustomerRet><ListID>80-1</ListID><EditSequence>4</EditSequence><Name>R</Name></CustomerRet>");
    // The query answers carry an empty request id and are still accepted; only adds and
    // modifications have theirs checked.
    const QString queryOk = sdkAnswer("CustomerQueryRs", "Info", "0", "Status OK", found, {});
    const QString queryNone = sdkAnswer("CustomerQueryRs", "Warn", "1", "No match", {}, {});
    QTest::addColumn<QString>("id");
    QTest::addColumn<bool>("rewrite");
    QTest::addColumn<QJsonArray>("answers");
    QTest::addColumn<QString>("error");
    QTest::addColumn<QStringList>("sent");    // the request element of each run
    QTest::addColumn<QString>("finalId");

    // The id 80-1 implies edit sequence 1. The refusal names 55 as the current one, so the
    // modification is sent again with 55. The second refusal is delivered: this repair happens
    // once.
    QTest::newRow("3200 twice") << QStringLiteral("80-1") << false
        << QJsonArray{sdk(sdkError("3200", "Out of date", "<CustomerRet><EditSequence>55</EditSequence></CustomerRet>")),
                      sdk(sdkError("3200", "Still out of date"))}
        << QStringLiteral("Still out of date") << QStringList{"CustomerModRq", "CustomerModRq#55"} << QStringLiteral("80-1");
    // The query finds the customer that holds the name, and the add becomes a modification of it.
    // No number is expected behind CustomerModRq, so the record's edit sequence 4 is not what goes
    // out. The caller's request ends without an id.
    QTest::newRow("3100 rewritten") << QString() << true
        << QJsonArray{sdk(sdkError("3100", "Name in use")), sdk(queryOk), sdk(sdkOk())}
        << QString() << QStringList{"CustomerAddRq", "CustomerQueryRq", "CustomerModRq"} << QString();
    QTest::newRow("3100, not found") << QString() << true
        << QJsonArray{sdk(sdkError("3100", "Name in use")), sdk(queryNone)}
        << QStringLiteral("Name in use") << QStringList{"CustomerAddRq", "CustomerQueryRq"} << QString();
    // When the update fails as well, the caller gets the refusal of its own add, not the error of
    // an update it never asked for.
    QTest::newRow("3100, update fails") << QString() << true
        << QJsonArray{sdk(sdkError("3100", "Name in use")), sdk(queryOk), sdk(sdkError("3170", "Cannot modify"))}
        << QStringLiteral("Name in use") << QStringList{"CustomerAddRq", "CustomerQueryRq", "CustomerModRq"} << QString();
    // The two repairs combine: the modification made from the add may be refused as out of date
    // and is then resent with the edit sequence 9 from the refusal.
    QTest::newRow("3100, update out of date") << QString() << true
        << QJsonArray{sdk(sdkError("3100", "Name in use")), sdk(queryOk),
                      sdk(sdkError("3200", "Out of date", "<CustomerRet><EditSequence>9</EditSequence></CustomerRet>")), sdk(sdkOk())}
        << QString() << QStringList{"CustomerAddRq", "CustomerQueryRq", "CustomerModRq", "CustomerModRq#9"} << QString();
    QTest::newRow("3100 without rewrite") << QString() << false
        << QJsonArray{sdk(sdkError("3100", "Name in use"))}
        << QStringLiteral("Name in use") << QStringList{"CustomerAddRq"} << QString();
    // The id no longer exists in the company file, so it is dropped and the customer is added as
    // new. The empty final id shows that the request itself was changed.
    QTest::newRow("3120 added anew") << QStringLiteral("80-9") << false
        << QJsonArray{sdk(sdkError("3120", "Object not found")), sdk(sdkOk())}
        << QString() << QStringList{"CustomerModRq", "CustomerAddRq"} << QString();
    // The add that replaces the modification follows the same rules as any other: with rewriting
    // off, a name in use ends it after two runs, and the old id is not put back.
    QTest::newRow("3120, then 3100 without rewrite") << QStringLiteral("80-9") << false
        << QJsonArray{sdk(sdkError("3120", "Object not found")), sdk(sdkError("3100", "Name in use"))}
        << QStringLiteral("Name in use") << QStringList{"CustomerModRq", "CustomerAddRq"} << QString();
}

void QBTransportTest::repairs()
{
    QFETCH(QString, id);
    QFETCH(bool, rewrite);
    QFETCH(QJsonArray, answers);
    QFETCH(QString, error);
    QFETCH(QStringList, sent);
    QFETCH(QString, finalId);
    scriptProxy(answers);
    auto config = desktopConfig(rewrite);
    QBSdkRequestSender sender;
    sender.setConfig(config.get());
    auto request = customer(QStringLiteral("Repaired"));
    request->id = id;
    QVERIFY(sendDesktop(sender, request.get()));
    QCOMPARE(sender.errorText(), error);
    QCOMPARE(request->id, finalId);
    QStringList seen;
    for (const QJsonObject &run : proxyRuns()) {
        const QString text = run.value("request").toString();
        static const QRegularExpression element(QStringLiteral("<(Customer\\w+Rq)"));
        static const QRegularExpression listId(QStringLiteral("<ListID>([^<]*)</ListID>"));
        static const QRegularExpression sequence(QStringLiteral("<EditSequence>([^<]*)</EditSequence>"));
        QString entry = element.match(text).captured(1);
        // A modification names the edit sequence it was given beyond the one its id implies.
        const QString editSequence = sequence.match(text).captured(1);
        // For ListID 80-1 the part after the dash is 1: edit sequence 1 gives plain CustomerModRq,
        // and 55 gives CustomerModRq#55. Adds and queries without an edit sequence keep their bare
        // element name.
        if (!editSequence.isEmpty() && editSequence != listId.match(text).captured(1).section(QLatin1Char('-'), 1))
            entry += QLatin1Char('#') + editSequence;
        seen.append(entry);
    }
    // Comparing the whole list checks the number of runs as well as their order.
    QCOMPARE(seen, sent);
}

// --- the processor ---

void QBTransportTest::processorSenders()
{
    // One answer is enough, because only the third request below goes to the desktop edition.
    scriptProxy({sdk(sdkOk())});
    auto online = onlineConfig();
    auto desktop = desktopConfig();
    QBRequestProcessor processor;
    QSignalSpy finished(&processor, &QBRequestProcessor::finished);

    // Nothing happens without a connection.
    auto nothing = customer(QStringLiteral("Nowhere"));
    processor.process(nullptr, nothing.get());
    QVERIFY(!processor.sender());

    auto first = customer(QStringLiteral("Processed 1"));
    processor.process(online.get(), first.get());
    // A QPointer turns null when the sender is deleted, which the test needs further down to see
    // it replaced.
    QPointer<IQBRequestSender> kept = processor.sender();
    QVERIFY(qobject_cast<QBOnlineRequestSender *>(kept));
    QCOMPARE(kept->parent(), &processor);
    QCOMPARE(processor.error(), kept->errorText());
    QVERIFY(finished.wait(10000));
    QCOMPARE(processor.error(), QString());

    // The name is the same as before on purpose: its refusal shows that the processor's error
    // follows the latest request, while the sender object is kept.
    auto second = customer(QStringLiteral("Processed 1"));
    processor.process(online.get(), second.get());
    QCOMPARE(processor.sender(), kept.data());
    QVERIFY(finished.wait(10000));
    QVERIFY(processor.error().startsWith(QStringLiteral("The name supplied already exists.")));

    auto third = customer(QStringLiteral("Processed 3"));
    third->id = QStringLiteral("80-1");
    // A QObject with a parent cannot be moved to another thread, so the processor has to take the
    // request from its owner for the task and give it back afterwards. The owner here makes that
    // visible.
    QObject owner;
    third->setParent(&owner);
    processor.process(desktop.get(), third.get());
    // A desktop task has no sender to offer to the caller, and the error of the earlier online
    // request must be gone as soon as the task starts.
    QVERIFY(!processor.sender());
    QCOMPARE(processor.error(), QString());
    QVERIFY(finished.wait(10000));
    QCOMPARE(processor.error(), QString());
    // The request returns to its owner only after finished, so this has to be waited for.
    QTRY_COMPARE(third->parent(), &owner);
    // owner is destroyed before third. Were it still the parent, it would delete the customer, and
    // the unique_ptr would then delete it a second time.
    third->setParent(nullptr);
    // Going over to the desktop edition discards the online sender, though not necessarily at
    // once. The fourth request then needs a new one.
    QTRY_VERIFY(!kept);

    auto fourth = customer(QStringLiteral("Processed 4"));
    processor.process(online.get(), fourth.get());
    QVERIFY(qobject_cast<QBOnlineRequestSender *>(processor.sender()));
    QVERIFY(finished.wait(10000));
    // One for each request with a connection; the call with a null config has added none.
    QCOMPARE(finished.size(), 4);
}

void QBTransportTest::processorDesktopOrder()
{
    scriptProxy({sdk(sdkOk())});
    auto desktop = desktopConfig();
    QBRequestProcessor processor;
    QObject owner;
    auto *request = new QBCustomer(&owner);
    request->id = QStringLiteral("80-1");
    QObject *parentWhenHandled = nullptr;
    QThread *threadWhenHandled = nullptr;
    // A value that no real error would have: finding it replaced by an empty string proves that
    // the handler ran.
    QString errorWhenHandled = QStringLiteral("<none>");
    connect(&processor, &QBRequestProcessor::finished, this, [&](QBResponseShared) {
        parentWhenHandled = request->parent();
        threadWhenHandled = QThread::currentThread();
        errorWhenHandled = processor.error();
    });
    processor.process(desktop.get(), request);
    QTRY_COMPARE(request->parent(), &owner);
    // While finished is being handled, the request still has the temporary parent; its owner gets
    // it back afterwards. A handler must therefore not count on the original parent.
    QVERIFY(parentWhenHandled && parentWhenHandled != &owner);
    QCOMPARE(threadWhenHandled, QThread::currentThread());
    QCOMPARE(errorWhenHandled, QString());
}

void QBTransportTest::processorDeletedDuringDesktopTask()
{
    // The delay keeps the task running long enough for the processor to be destroyed in the middle
    // of it.
    scriptProxy({QJsonObject{{"delayMs", 500}, {"text", sdkOk()}}});
    auto desktop = desktopConfig();
    auto processor = std::make_unique<QBRequestProcessor>();
    QSignalSpy finished(processor.get(), &QBRequestProcessor::finished);
    QObject owner;
    auto *request = new QBCustomer(&owner);
    request->id = QStringLiteral("80-1");
    processor->process(desktop.get(), request);
    // The request is taken from its owner within process itself, before the task has ended.
    QVERIFY(request->parent() != &owner);
    processor.reset();
    // The task ends on its own; the request comes back to its owner.
    QTRY_COMPARE_WITH_TIMEOUT(request->parent(), &owner, 10000);
    // Destroying the processor neither stops the run nor starts another.
    QCOMPARE(proxyRuns().size(), 1);
}

// The desktop customer road once through the real proxy, which keeps a company
// file of its own: a new customer, the same name again rewritten as an update of
// that customer, two updates of the exported customer, and a query that gives it back.
void QBTransportTest::realProxyCustomerRoad()
{
    QTemporaryDir books;
    QVERIFY(books.isValid());
    // A new, empty company file.
    QFile companyFile(books.filePath("Northwind.qbw"));
    QVERIFY(companyFile.open(QIODevice::WriteOnly));
    companyFile.close();
    ConfigurationManager::instance().setLocalValue(QStringLiteral("QuickBooksCompanyFile_1"), companyFile.fileName());
    // The fake's path is kept so that the guard below can put it back.
    const QByteArray fake = qgetenv("VELQUOR_TALLYPORT");
    qputenv("VELQUOR_TALLYPORT", TMS_TALLYPORT_PATH);
    // A failed check returns from the test early, so the restoring is left to a scope guard that
    // runs on every way out.
    const auto restore = qScopeGuard([&fake] {
        qputenv("VELQUOR_TALLYPORT", fake);
        ConfigurationManager::instance().setLocalValue(QStringLiteral("QuickBooksCompanyFile_1"), QString());
    });
    auto config = desktopConfig(true);
    QBRequestProcessor processor;
    // Each call has its own spy, so an earlier finished cannot be taken for the current one. A
    // timeout gives a null response, which the caller checks, because a QVERIFY cannot return from
    // a lambda that has a result.
    const auto process = [&processor, &config](IQBFieldRequest *request) {
        QSignalSpy finished(&processor, &QBRequestProcessor::finished);
        processor.process(config.get(), request);
        if (!finished.wait(30000))
            return QBResponseShared();
        return finished.constFirst().constFirst().value<QBResponseShared>();
    };

    auto added = customer(QStringLiteral("PRAIRIE GRAIN CO"));
    const QBResponseShared first = process(added.get());
    QVERIFY(first);
    QCOMPARE(processor.error(), QString());
    const QString id = first->id();
    QVERIFY(!id.isEmpty());

    // No id is set, so this starts as an add, is refused for its name and ends as an update.
    // Getting the first customer's id back shows that no second one was made.
    auto again = customer(QStringLiteral("PRAIRIE GRAIN CO"));
    again->companyName = QStringLiteral("Prairie Grain Company");
    const QBResponseShared second = process(again.get());
    QVERIFY(second);
    QCOMPARE(processor.error(), QString());
    QCOMPARE(second->id(), id);

    // The export knows the customer by its id alone: each update derives the edit
    // sequence from the id, and once the record has changed the refusal's current
    // edit sequence carries the resend.
    for (const QString &company : {QStringLiteral("Prairie Grain Cooperative"), QStringLiteral("Prairie Grain Coop")}) {
        auto exported = customer(QStringLiteral("PRAIRIE GRAIN CO"));
        exported->id = id;
        exported->companyName = company;
        const QBResponseShared updated = process(exported.get());
        QVERIFY(updated);
        QCOMPARE(processor.error(), QString());
        QCOMPARE(updated->id(), id);
    }

    QBCustomerQuery query;
    // The query names no customer and so returns what the file holds: a single record after one
    // add and three updates.
    const QBResponseShared answer = process(&query);
    QVERIFY(answer);
    QCOMPARE(processor.error(), QString());
    const QList<QBCustomer *> customers = readCustomers(answer);
    // The reader hands over plain pointers that the test has to delete, also when one of the
    // checks below fails.
    const auto cleanup = qScopeGuard([&customers] { qDeleteAll(customers); });
    QCOMPARE(customers.size(), 1);
    QCOMPARE(customers.first()->id, id);
    QCOMPARE(customers.first()->name, QStringLiteral("PRAIRIE GRAIN CO"));
    // The update reached the file (the reader upper-cases names).
    QCOMPARE(customers.first()->companyName, QStringLiteral("PRAIRIE GRAIN COOP"));
}

// A core application without a display is enough: the tests need its event loop for the network
// and for signals between threads. The moc file is included below because the class with Q_OBJECT
// is declared in this source file.
QTEST_GUILESS_MAIN(QBTransportTest)
#include "tst_qbtransport.moc"
