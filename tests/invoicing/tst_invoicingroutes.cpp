// The stand-in's invoice submission over real HTTP on 127.0.0.1: the company's
// factoring provider, submissions to customers and to the provider as server
// jobs (outbox, "emailSentDate", refused orders), the TAFS debtor rule, the
// Saint John parameters, scheduled submissions run by the due-job runner, a
// retried POST, rights and bad input.
#include "standinserver.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

using Headers = QList<StandInServer::Header>;
using Reply = StandInServer::Reply;

class TestInvoicingRoutes : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void factoringProvider_data();
    void factoringProvider();
    void submissions_data();
    void submissions();
    void refusedOrdersOneLineEach();
    void saintJohnParameters();
    void scheduledSubmission();
    void retriedPostSubmitsOnce();
    void badInput_data();
    void badInput();
    void rightsAreRequired();
    void demoOrderDocuments();

private:
    Reply send(const QByteArray &method, const QString &path, const QJsonObject &body = {}, const Headers &extra = {}) const
    {
        Headers headers = m_admin + extra;
        headers.append(StandInServer::Header("Content-Type", "application/json"));
        return m_server.call(method, path, QJsonDocument(body).toJson(QJsonDocument::Compact), headers);
    }
    Reply get(const QString &path) const { return m_server.call("GET", path, {}, m_admin); }
    qint64 create(const QString &collection, const QJsonObject &record) const
    {
        const Reply reply = send("POST", collection, record);
        if (reply.status != 200)
            qWarning() << collection << reply.status << reply.body;
        return reply.object().value("id").toInteger();
    }
    qint64 order(qint64 company, qint64 customer, const QString &status = QStringLiteral("Invoiced"), bool hold = false) const
    {
        return create("orders", {{"invoicingCompanyId", company}, {"billCustomerId", customer}, {"status", status},
                                 {"hold", hold}, {"invoiceNumber", "INV-T"}});
    }
    // The answer of a submission: the job's result once it is done.
    Reply submit(const QJsonObject &body, const Headers &extra = {}) const
    {
        const Reply started = send("POST", "orders-accounting/factoring", body, extra);
        if (started.status != 202)
            return started;
        const QJsonObject reference = started.object();
        const QString path = QStringLiteral("jobs/%1/%2/result")
                                 .arg(reference.value("queueName").toString(), reference.value("jobId").toString());
        Reply result;
        const bool done = QTest::qWaitFor([&] {
            result = get(path);
            return result.status != 409;
        }, 10000);
        return done ? result : Reply();
    }
    QJsonObject body(qint64 company, const QJsonArray &ids, const QString &billingType) const
    {
        return {{"companyId", company}, {"orderIds", ids}, {"billingType", billingType}};
    }
    QJsonArray mails(const QString &kind) const
    {
        QJsonArray found;
        for (const QJsonValue &mail : m_server.outbox()) {
            if (mail.toObject().value("kind").toString() == kind)
                found.append(mail);
        }
        return found;
    }

    StandInServer m_server;
    Headers m_admin;
    qint64 m_tafs = 0;       // the first invoicing company, factoring through TAFS
    qint64 m_saintJohn = 0;  // the second, through Saint John
    qint64 m_withDebtor = 0;
    qint64 m_withoutDebtor = 0;
    qint64 m_withoutEmail = 0;
};

void TestInvoicingRoutes::initTestCase()
{
    QVERIFY2(m_server.isRunning(), qPrintable(m_server.errorString()));
    m_admin = StandInServer::sessionHeaders(m_server.signIn(QString::fromLatin1(StandInServer::kAdministrator),
                                                            m_server.demoPassword(),
                                                            QString::fromLatin1(StandInServer::kFreightTenant)));
    QVERIFY(!m_admin.isEmpty());
    const QJsonArray companies = get("companies/list?fields=id&sort=id||ASC&limit=2").object().value("items").toArray();
    QCOMPARE(companies.size(), 2);
    m_tafs = companies.at(0).toObject().value("id").toInteger();
    m_saintJohn = companies.at(1).toObject().value("id").toInteger();
    m_withDebtor = create("customers", {{"name", "Debtor Known"}, {"mcNumber", "MC-1"}, {"billingEmail", "ap@known.example"}});
    m_withoutDebtor = create("customers", {{"name", "Debtor Unknown"}, {"billingEmail", "ap@unknown.example"}});
    m_withoutEmail = create("customers", {{"name", "No Mail"}, {"mcNumber", "MC-2"}});
    QVERIFY(m_withDebtor > 0 && m_withoutDebtor > 0 && m_withoutEmail > 0);
}

void TestInvoicingRoutes::init()
{
    m_server.clearOutbox();
}

void TestInvoicingRoutes::factoringProvider_data()
{
    QTest::addColumn<int>("company");   // 0 TAFS, 1 Saint John, 2 a new company
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("provider");
    QTest::newRow("TAFS") << 0 << 200 << "TAFS";
    QTest::newRow("Saint John") << 1 << 200 << "SaintJohn";
    QTest::newRow("no account") << 2 << 404 << "";
}

void TestInvoicingRoutes::factoringProvider()
{
    QFETCH(int, company);
    QFETCH(int, status);
    QFETCH(QString, provider);
    const qint64 id = company == 0 ? m_tafs : company == 1 ? m_saintJohn : create("companies", {{"name", "Plain Freight"}});
    const Reply reply = get(QStringLiteral("orders-accounting/factoring-provider?companyId=%1").arg(id));
    QCOMPARE(reply.status, status);
    if (status == 200)
        QCOMPARE(reply.object().value("provider").toString(), provider);
    else
        QVERIFY(!reply.object().value("message").toString().isEmpty());
}

void TestInvoicingRoutes::submissions_data()
{
    // customer: 0 with debtor, 1 without debtor, 2 without e-mail
    QTest::addColumn<QString>("billingType");
    QTest::addColumn<int>("customer");
    QTest::addColumn<bool>("useDefaultDebtor");
    QTest::addColumn<QString>("kind");       // outbox kind when sent, "" when refused
    QTest::addColumn<QString>("recipient");
    QTest::addColumn<QString>("error");      // %1: the order id
    QTest::newRow("direct") << "Direct" << 0 << false << "invoice" << "ap@known.example" << "";
    QTest::newRow("direct without e-mail") << "Direct" << 2 << false << "" << ""
                                           << "Order %1: the bill customer has no e-mail address.";
    QTest::newRow("factoring") << "Factoring" << 0 << false << "factoring" << "submissions@tafs.example" << "";
    QTest::newRow("factoring without debtor") << "Factoring" << 1 << false << "" << ""
                                              << "Order %1 Skipped order. Default debtor provided.";
    QTest::newRow("default debtor") << "Factoring" << 1 << true << "factoring" << "submissions@tafs.example" << "";
}

void TestInvoicingRoutes::submissions()
{
    QFETCH(QString, billingType);
    QFETCH(int, customer);
    QFETCH(bool, useDefaultDebtor);
    QFETCH(QString, kind);
    QFETCH(QString, recipient);
    QFETCH(QString, error);
    const qint64 customerId = QList<qint64>{m_withDebtor, m_withoutDebtor, m_withoutEmail}.at(customer);
    const qint64 id = order(m_tafs, customerId);
    QJsonObject request = body(m_tafs, {QString::number(id)}, billingType);
    request.insert("useDefaultDebtor", useDefaultDebtor);
    const Reply reply = submit(request);
    const QJsonObject stored = get(QStringLiteral("orders/%1").arg(id)).object();
    if (kind.isEmpty()) {
        QCOMPARE(reply.status, 400);
        QCOMPARE(reply.object().value("message").toString(), error.arg(id));
        QVERIFY(m_server.outbox().isEmpty());
        QVERIFY(stored.value("emailSentDate").isNull());
        return;
    }
    QCOMPARE(reply.status, 200);
    const QJsonArray sent = mails(kind);
    QCOMPARE(sent.size(), 1);
    QCOMPARE(sent.first().toObject().value("to").toString(), recipient);
    QVERIFY(!stored.value("emailSentDate").toString().isEmpty());
}

void TestInvoicingRoutes::refusedOrdersOneLineEach()
{
    const qint64 good = order(m_tafs, m_withDebtor, "Completed");
    const qint64 foreign = order(m_saintJohn, m_withDebtor);
    const qint64 held = order(m_tafs, m_withDebtor, "Invoiced", true);
    const qint64 delivered = order(m_tafs, m_withDebtor, "Delivered");
    const qint64 missing = good + 100000;
    const Reply reply = submit(body(m_tafs, {QString::number(foreign), QString::number(good), QString::number(held),
                                             QString::number(delivered), QString::number(missing)},
                                    "Direct"));
    QCOMPARE(reply.status, 400);
    const QStringList lines = reply.object().value("message").toString().split('\n');
    QCOMPARE(lines.size(), 4);
    QCOMPARE(lines.at(0), QStringLiteral("Order %1 belongs to another invoicing company.").arg(foreign));
    QCOMPARE(lines.at(1), QStringLiteral("Order %1 is on hold.").arg(held));
    QVERIFY2(lines.at(2).startsWith(QStringLiteral("Order %1 is Delivered").arg(delivered)), qPrintable(lines.at(2)));
    QCOMPARE(lines.at(3), QStringLiteral("Order %1 not found.").arg(missing));
    // The one that may go goes, and only it is marked sent.
    const QJsonArray sent = mails("invoice");
    QCOMPARE(sent.size(), 1);
    QVERIFY(sent.first().toObject().value("body").toString().contains(QString::number(good)));
    QVERIFY(!get(QStringLiteral("orders/%1").arg(good)).object().value("emailSentDate").toString().isEmpty());
    for (const qint64 id : {foreign, held, delivered})
        QVERIFY(get(QStringLiteral("orders/%1").arg(id)).object().value("emailSentDate").isNull());
}

void TestInvoicingRoutes::saintJohnParameters()
{
    const qint64 id = order(m_saintJohn, m_withDebtor);
    QJsonObject request = body(m_saintJohn, {QString::number(id)}, "Factoring");
    const Reply refused = send("POST", "orders-accounting/factoring", request);
    QCOMPARE(refused.status, 400);
    request.insert("paymentType", "Fuel Card");
    request.insert("deliveryType", "Cash at Pick-Up");
    request.insert("paymentDate", QDate::currentDate().addDays(3).toString(Qt::ISODate));
    QCOMPARE(submit(request).status, 200);
    const QJsonArray sent = mails("factoring");
    QCOMPARE(sent.size(), 1);
    QVERIFY(sent.first().toObject().value("body").toString().contains("paymentType: Fuel Card"));
    QVERIFY(sent.first().toObject().value("body").toString().contains("deliveryType: Cash at Pick-Up"));
}

void TestInvoicingRoutes::scheduledSubmission()
{
    const qint64 sent = order(m_tafs, m_withDebtor);
    const qint64 held = order(m_tafs, m_withDebtor);
    QJsonObject request = body(m_tafs, {QString::number(sent), QString::number(held)}, "Factoring");
    request.insert("scheduledDate", QDateTime::currentDateTimeUtc().addSecs(1800).toString(Qt::ISODateWithMs));
    const Reply accepted = send("POST", "orders-accounting/factoring", request);
    QCOMPARE(accepted.status, 202);
    const qint64 job = accepted.object().value("scheduledJobId").toInteger();
    QVERIFY(job > 0);
    QJsonObject stored = get(QStringLiteral("scheduled-jobs/%1").arg(job)).object();
    QCOMPARE(stored.value("type").toString(), QStringLiteral("Invoicing"));
    QCOMPARE(stored.value("action").toString(), QStringLiteral("InvoicingFactoring"));
    QCOMPARE(stored.value("jobParams").toObject().value("ids").toArray(), (QJsonArray{sent, held}));
    QVERIFY(stored.value("items").toString().contains(QStringLiteral("/orders/%1").arg(held)));
    QCOMPARE(get(QStringLiteral("orders/%1").arg(sent)).object().value("scheduledJobID").toInteger(), job);
    // Held meanwhile: refused at the moment of sending, the other one goes.
    QCOMPARE(send("PUT", QStringLiteral("orders/%1").arg(held), {{"hold", true}}).status, 200);
    QTest::qWait(1200);
    QVERIFY(m_server.outbox().isEmpty());
    m_server.advanceClock(1900);
    QVERIFY(QTest::qWaitFor([&] {
        return get(QStringLiteral("scheduled-jobs/%1").arg(job)).object().value("status").toString() != "Scheduled";
    }, 10000));
    stored = get(QStringLiteral("scheduled-jobs/%1").arg(job)).object();
    QCOMPARE(stored.value("status").toString(), QStringLiteral("Error"));
    QCOMPARE(stored.value("resultMessage").toString(), QStringLiteral("Order %1 is on hold.").arg(held));
    QCOMPARE(mails("factoring").size(), 1);
    QVERIFY(get(QStringLiteral("orders/%1").arg(sent)).object().value("scheduledJobID").isNull());

    // A moment in the past is refused.
    request.insert("scheduledDate", QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs));
    QCOMPARE(send("POST", "orders-accounting/factoring", request).status, 400);
}

void TestInvoicingRoutes::retriedPostSubmitsOnce()
{
    const qint64 id = order(m_tafs, m_withDebtor);
    const QJsonObject request = body(m_tafs, {QString::number(id)}, "Direct");
    const Headers key{{"Idempotency-Key", "invoice-retry-1"}};
    const Reply first = send("POST", "orders-accounting/factoring", request, key);
    const Reply second = send("POST", "orders-accounting/factoring", request, key);
    QCOMPARE(first.status, 202);
    QCOMPARE(second.status, 202);
    QCOMPARE(second.object().value("jobId"), first.object().value("jobId"));
    QVERIFY(QTest::qWaitFor([&] { return !m_server.outbox().isEmpty(); }, 10000));
    QTest::qWait(300);
    QCOMPARE(mails("invoice").size(), 1);
}

void TestInvoicingRoutes::badInput_data()
{
    QTest::addColumn<QJsonValue>("orderIds");
    QTest::addColumn<QString>("billingType");
    QTest::addColumn<int>("status");
    QTest::newRow("empty text") << QJsonValue(QJsonArray{""}) << "Direct" << 400;
    QTest::newRow("zero") << QJsonValue(QJsonArray{"0"}) << "Direct" << 400;
    QTest::newRow("not a number") << QJsonValue(QJsonArray{"x"}) << "Direct" << 400;
    QTest::newRow("no list") << QJsonValue("12") << "Direct" << 400;
    QTest::newRow("empty list") << QJsonValue(QJsonArray{}) << "Direct" << 400;
    QTest::newRow("unknown billing type") << QJsonValue(QJsonArray{"1"}) << "Prepaid" << 400;
    QTest::newRow("duplicates") << QJsonValue() << "Direct" << 200;
}

void TestInvoicingRoutes::badInput()
{
    QFETCH(QJsonValue, orderIds);
    QFETCH(QString, billingType);
    QFETCH(int, status);
    if (orderIds.isNull()) {
        const QString id = QString::number(order(m_tafs, m_withDebtor));
        orderIds = QJsonArray{id, id};
    }
    QJsonObject request{{"companyId", m_tafs}, {"orderIds", orderIds}, {"billingType", billingType}};
    QCOMPARE(submit(request).status, status);
    QCOMPARE(mails("invoice").size(), status == 200 ? 1 : 0);
}

void TestInvoicingRoutes::rightsAreRequired()
{
    const Headers dispatcher = StandInServer::sessionHeaders(m_server.signIn(
        QString::fromLatin1(StandInServer::kDispatcher), m_server.demoPassword(), QString::fromLatin1(StandInServer::kFreightTenant)));
    QVERIFY(!dispatcher.isEmpty());
    QCOMPARE(m_server.call("GET", QStringLiteral("orders-accounting/factoring-provider?companyId=%1").arg(m_tafs), {}, dispatcher).status,
             403);
    Headers json = dispatcher;
    json.append(StandInServer::Header("Content-Type", "application/json"));
    const QByteArray request = QJsonDocument(body(m_tafs, {"1"}, "Direct")).toJson();
    QCOMPARE(m_server.call("POST", "orders-accounting/factoring", request, json).status, 403);
}

// The demo's billing documents: three orders with an Invoice, an RC and a POD
// (a JPEG, a PNG, a PDF), a fourth with the other kinds, a TIFF among them.
void TestInvoicingRoutes::demoOrderDocuments()
{
    const QJsonArray orders = get("orders/list?fields=id&sort=id||ASC&limit=9").object().value("items").toArray();
    QCOMPARE(orders.size(), 9);
    const auto documents = [&](int index) {
        const qint64 id = orders.at(index).toObject().value("id").toInteger();
        QMap<QString, QString> byType;
        for (const QJsonValue &row : get(QStringLiteral("orders/%1/files/list?fields=id,name,type&limit=0&page=0").arg(id))
                                         .object().value("items").toArray()) {
            const QJsonObject file = row.toObject();
            byType.insert(file.value("type").toString(), QStringLiteral("orders/%1/files/%2/file").arg(id).arg(file.value("id").toInteger()));
        }
        return byType;
    };
    const QList<QByteArray> proofs{"\xff\xd8", "\x89PNG", "%PDF-"};
    for (int n = 0; n < 3; ++n) {
        const QMap<QString, QString> files = documents(2 + 2 * n);
        QCOMPARE(files.keys(), (QStringList{"Invoice", "POD", "RC"}));
        QVERIFY(get(files.value("POD")).body.startsWith(proofs.at(n)));
        QVERIFY(get(files.value("Invoice")).body.startsWith("%PDF-"));
    }
    const QMap<QString, QString> others = documents(8);
    QCOMPARE(others.keys(), (QStringList{"BOL", "LumperTicket", "None", "Receipt", "ScaleTicket"}));
    const QByteArray tiff = get(others.value("None")).body;
    QVERIFY(tiff.startsWith("II*") || tiff.startsWith("MM"));
}

QTEST_GUILESS_MAIN(TestInvoicingRoutes)
#include "tst_invoicingroutes.moc"
