// The stand-in's invoice submission over real HTTP on 127.0.0.1: the company's
// factoring provider, submissions to customers and to the provider as server
// jobs (outbox, "emailSentDate", refused orders), what a direct customer's e-mail
// carries under the company's switches, the TAFS debtor rule, the
// Saint John parameters, scheduled submissions run by the due-job runner, a
// retried POST, rights and bad input; the status changes of the invoicing page
// (complete, invoice, roll back) as server jobs, and its view of the orders with
// the fields and filters the page sends.
#include "core/rights/rightschecker.h"
#include "standinserver.h"
#include "testwaits.h"

#include <QBuffer>
#include <QDateTime>
#include <QHash>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPdfDocument>
#include <QScopeGuard>
#include <QTest>
#include <QUrl>

#include <cmath>

using Headers = QList<StandInServer::Header>;
using Reply = StandInServer::Reply;

// Drives the invoicing routes over HTTP as a client would and checks both the answers and what
// they leave behind: stored orders, history rows, files and outbox mails. Calls that start a job
// answer 202 with a reference, and the submit and changeStatus helpers follow it to the job's
// final answer, so a case reads refusals and results alike. The session and the ids come from
// initTestCase and must exist first. Orders stay in the shared server for the rest of the run,
// while the outbox is emptied before each row. A second server holds the seeded demo orders.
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
    void directBillingEmail_data();
    void directBillingEmail();
    void badInput_data();
    void badInput();
    void rightsAreRequired();
    void demoOrderDocuments();
    // status changes
    void statusChanges_data();
    void statusChanges();
    void invoicingFilesTheInvoice_data();
    void invoicingFilesTheInvoice();
    void theInvoiceDateChosenLastIsExported();
    void deliveryDayInTheBooks_data();
    void deliveryDayInTheBooks();
    void emptyIdsAnswerAnEmptyList_data();
    void emptyIdsAnswerAnEmptyList();
    void statusChangeRefusals_data();
    void statusChangeRefusals();
    // the accounting view
    void accountingFields();
    void requiredDocuments_data();
    void requiredDocuments();
    void accountingFilters_data();
    void accountingFilters();
    // the demo as ./run seeds it
    void demoOrdersInvoiceable();

private:
    // The body goes out as JSON even when none is given: an empty object is sent as {}. Extra
    // headers follow the administrator's, so a case can add one, such as Idempotency-Key, but
    // cannot drop the session; calls under another user go through m_server.call directly.
    Reply send(const QByteArray &method, const QString &path, const QJsonObject &body = {}, const Headers &extra = {}) const
    {
        Headers headers = m_admin + extra;
        headers.append(StandInServer::Header("Content-Type", "application/json"));
        return m_server.call(method, path, QJsonDocument(body).toJson(QJsonDocument::Compact), headers);
    }
    Reply get(const QString &path) const { return m_server.call("GET", path, {}, m_admin); }
    // Returns the new record's id, or 0 when the answer carries none. The Qt Test macros end a
    // case with a bare return and so do not fit a function that returns a value; a failure is
    // therefore logged here, and several callers check that the id is above 0.
    qint64 create(const QString &collection, const QJsonObject &record) const
    {
        const Reply reply = send("POST", collection, record);
        if (reply.status != 200)
            qWarning() << collection << reply.status << reply.body;
        return reply.object().value("id").toInteger();
    }
    // An order with its invoice file, unless `filed` is false.
    qint64 order(qint64 company, qint64 customer, const QString &status = QStringLiteral("Invoiced"), bool hold = false,
                 bool filed = true) const
    {
        // The order is created straight in the wanted status, without passing through the routes
        // that change it, so a case can begin at Completed or on hold. The invoice number is the
        // same for each order made here; cases that look for a number create their own order.
        const qint64 id = create("orders", {{"invoicingCompanyId", company}, {"billCustomerId", customer}, {"status", status},
                                            {"hold", hold}, {"invoiceNumber", "INV-T"}});
        // The invoice is filed whatever the status. When a Delivered order is then refused by a
        // submission, its status is the cause and not a missing file.
        if (filed && send("POST", QStringLiteral("orders/%1/invoice-generate").arg(id), {}).status != 200)
            qWarning() << "no invoice file for order" << id;
        return id;
    }
    // The answer of a submission: the job's result once it is done.
    Reply submit(const QJsonObject &body, const Headers &extra = {}) const
    {
        // Anything but 202 is already the final answer, such as a 400 for bad input, and is
        // returned as it stands.
        const Reply started = send("POST", "orders-accounting/factoring", body, extra);
        if (started.status != 202)
            return started;
        const QJsonObject reference = started.object();
        // The result is addressed by the queue and the job id that the 202 answer names.
        const QString path = QStringLiteral("jobs/%1/%2/result")
                                 .arg(reference.value("queueName").toString(), reference.value("jobId").toString());
        Reply result;
        // The result route answers 409 while the job is unfinished, so polling ends at the first
        // other status, be it 200 or the job's own 400. The lambda writes into result by
        // reference. After 10 s without an end the caller gets a default Reply, not the last 409.
        const bool done = TestWaits::waitFor([&] {
            result = get(path);
            return result.status != 409;
        }, 10000);
        return done ? result : Reply();
    }
    // Holds the three fields that the submissions have in common; cases insert the rest, such as
    // useDefaultDebtor or scheduledDate, into the object they get.
    QJsonObject body(qint64 company, const QJsonArray &ids, const QString &billingType) const
    {
        return {{"companyId", company}, {"orderIds", ids}, {"billingType", billingType}};
    }
    // A status change answered: its job's result, or the refusal of the call.
    Reply changeStatus(const QString &path, const QJsonObject &request, const Headers &headers = {}) const
    {
        // Without headers the administrator makes the call. Given headers take the place of the
        // administrator's instead of being added to them, unlike in send, so a case can act with
        // another user's rights.
        Headers sent = headers.isEmpty() ? m_admin : headers;
        sent.append(StandInServer::Header("Content-Type", "application/json"));
        const Reply started = m_server.call("POST", path, QJsonDocument(request).toJson(QJsonDocument::Compact), sent);
        // The job is read with the same headers that started it, so the whole exchange runs under
        // one user.
        return started.status == 202 ? m_server.jobResult(started.object(), sent) : started;
    }
    // Adds a file of that type ("POD", "RC", ...) to the order, as its Files tab uploads one.
    bool attach(qint64 order, const QByteArray &type) const { return m_server.attachOrderFile(m_admin, order, type); }
    // Stores company-wide preference values as the preferences page sends them.
    void prefer(const QList<QPair<QString, QString>> &values) const
    {
        // A failing check returns from this helper and not from the test that called it: the case
        // is marked failed, the values after the failing one stay unset, and the caller runs on.
        for (const auto &[name, value] : values)
            QVERIFY2(m_server.setPreference(m_admin, name, value), qPrintable(name));
    }
    QJsonObject record(const QString &path) const { return get(path).object(); }
    // Uploads a file with its own bytes to the order's files, as its Files tab does; its id.
    qint64 upload(qint64 order, const QByteArray &type, const QString &name, const QByteArray &data) const
    {
        // The multipart body is put together by hand: one part for the type and one for the file,
        // each opened by two dashes and the boundary, with the last boundary closed by two more
        // dashes. Line ends must be CRLF, and the boundary must not occur in the uploaded bytes.
        const QByteArray boundary = "f1les";
        const QByteArray body = "--" + boundary + "\r\nContent-Disposition: form-data; name=\"type\"\r\n\r\n" + type + "\r\n--"
                                + boundary + "\r\nContent-Disposition: form-data; name=\"file\"; filename=\"" + name.toUtf8()
                                + "\"\r\n\r\n" + data + "\r\n--" + boundary + "--\r\n";
        Headers headers = m_admin;
        headers.append(StandInServer::Header("Content-Type", "multipart/form-data; boundary=" + boundary));
        return m_server.call("POST", QStringLiteral("orders/%1/files").arg(order), body, headers).object().value("id").toInteger();
    }
    // The text of a PDF, page by page, its words one space apart; its pages counted.
    static QString pdfText(const QByteArray &bytes, int *pages = nullptr)
    {
        // The document reads from this buffer, so the buffer must be open and must outlive it;
        // declared first, it is destroyed last.
        QBuffer buffer;
        buffer.setData(bytes);
        buffer.open(QIODevice::ReadOnly);
        QPdfDocument document;
        document.load(&buffer);
        // A document that did not load counts as 0 pages.
        if (pages)
            *pages = document.status() == QPdfDocument::Status::Ready ? document.pageCount() : 0;
        QString text;
        for (int page = 0; page < document.pageCount(); ++page)
            text += document.getAllText(page).text() + u'\n';
        // Line breaks and runs of spaces become one space, so a search for a phrase such as "Total
        // $1,149.75" does not depend on how the page breaks its lines.
        return text.simplified();
    }
    // The ids a filter of the accounting view keeps, among the orders of `company`.
    QList<qint64> accountingIds(qint64 company, const QString &filter) const
    {
        // The company number fills %1 first and the filter goes in last, so no later arg() call
        // runs over the filter's own text. The company condition keeps out orders that other cases
        // made.
        const QString search = QStringLiteral(R"({"$and":[{"invoicingCompanyId":{"$eq":%1}},%2]})").arg(company).arg(filter);
        // The search is JSON with quotes and braces, so it is percent-encoded before it joins the
        // query. Sorting by id gives the rows a fixed order that a list comparison can rely on.
        const Reply reply = get(QStringLiteral("orders-accounting/list?fields=id&sort=id||ASC&limit=0&search=%1")
                                    .arg(QString::fromUtf8(QUrl::toPercentEncoding(search))));
        if (reply.status != 200)
            qWarning() << reply.status << reply.body;
        QList<qint64> ids;
        for (const QJsonValue &row : reply.object().value("items").toArray())
            ids.append(row.toObject().value("id").toInteger());
        return ids;
    }
    // Picks the mails of one kind, in outbox order: "invoice" for those to a customer, "factoring"
    // for those to the provider.
    QJsonArray mails(const QString &kind) const
    {
        QJsonArray found;
        for (const QJsonValue &mail : m_server.outbox()) {
            if (mail.toObject().value("kind").toString() == kind)
                found.append(mail);
        }
        return found;
    }

    // One server for the whole run: orders and preferences that a case leaves are still there for
    // the next one. Cases that change a preference for their own rows therefore set it back.
    StandInServer m_server;
    // Session headers of the administrator, filled by initTestCase; send and get put them on their
    // calls.
    Headers m_admin;
    // The stand-in as ./run starts it: the invoicing demo's orders are seeded only there.
    StandInServer m_demo{StandInServer::Options::asRun()};
    qint64 m_tafs = 0;       // the first invoicing company, factoring through TAFS
    qint64 m_saintJohn = 0;  // the second, through Saint John
    // Has an MC number and a billing e-mail, so it can be billed both ways. The next one has the
    // e-mail but no MC number, the third the MC number but no e-mail.
    qint64 m_withDebtor = 0;
    qint64 m_withoutDebtor = 0;
    qint64 m_withoutEmail = 0;
};

// When a check fails here, Qt Test skips the test functions, so they may use the session and the
// ids without checking them again.
void TestInvoicingRoutes::initTestCase()
{
    QVERIFY2(m_server.isRunning(), qPrintable(m_server.errorString()));
    m_admin = StandInServer::sessionHeaders(m_server.signIn(QString::fromLatin1(StandInServer::kAdministrator),
                                                            m_server.demoPassword(),
                                                            QString::fromLatin1(StandInServer::kFreightTenant)));
    QVERIFY(!m_admin.isEmpty());
    // The two companies with the lowest ids are taken as the TAFS and the Saint John one. That
    // order comes from the seeded data, and the rows of factoringProvider check it.
    const QJsonArray companies = get("companies/list?fields=id&sort=id||ASC&limit=2").object().value("items").toArray();
    QCOMPARE(companies.size(), 2);
    m_tafs = companies.at(0).toObject().value("id").toInteger();
    m_saintJohn = companies.at(1).toObject().value("id").toInteger();
    // Apart from name and e-mail, the first two customers differ in the MC number, and the
    // factoring rows with and without a debtor turn on that difference.
    m_withDebtor = create("customers", {{"name", "Debtor Known"}, {"mcNumber", "MC-1"}, {"billingEmail", "ap@known.example"}});
    m_withoutDebtor = create("customers", {{"name", "Debtor Unknown"}, {"billingEmail", "ap@unknown.example"}});
    m_withoutEmail = create("customers", {{"name", "No Mail"}, {"mcNumber", "MC-2"}});
    QVERIFY(m_withDebtor > 0 && m_withoutDebtor > 0 && m_withoutEmail > 0);
    // The status cases invoice orders without files; requiredDocuments asks for them.
    prefer({{"OrderBolPodRequired", "0"}});
}

// Qt Test calls this before each data row and not just before each function, so a mail count in a
// row covers that row's mails alone.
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
    // Just the last row makes a company: a new one has no factoring account, so the 404 does not
    // hang on how the demo is seeded.
    const qint64 id = company == 0 ? m_tafs : company == 1 ? m_saintJohn : create("companies", {{"name", "Plain Freight"}});
    const Reply reply = get(QStringLiteral("orders-accounting/factoring-provider?companyId=%1").arg(id));
    QCOMPARE(reply.status, status);
    // A refusal has to carry a message, but its wording is left open.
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
    QTest::addColumn<QString>("recipient");  // the e-mail of the customer or account, else the provider
    QTest::addColumn<QString>("error");      // %1: the order id
    QTest::newRow("direct") << "Direct" << 0 << false << "invoice" << "ap@known.example" << "";
    QTest::newRow("direct without e-mail") << "Direct" << 2 << false << "" << ""
                                           << "Order %1: the bill customer has no e-mail address.";
    QTest::newRow("factoring") << "Factoring" << 0 << false << "factoring" << "TAFS" << "";
    QTest::newRow("factoring without debtor") << "Factoring" << 1 << false << "" << ""
                                              << "Order %1 Skipped order. Default debtor provided.";
    // The same customer as in the row before, now accepted: the one difference is
    // useDefaultDebtor, which lets an order go although its customer has no known debtor.
    QTest::newRow("default debtor") << "Factoring" << 1 << true << "factoring" << "TAFS" << "";
}

void TestInvoicingRoutes::submissions()
{
    QFETCH(QString, billingType);
    QFETCH(int, customer);
    QFETCH(bool, useDefaultDebtor);
    QFETCH(QString, kind);
    QFETCH(QString, recipient);
    QFETCH(QString, error);
    // The column picks the customer by position, so this list must keep the order given in
    // submissions_data.
    const qint64 customerId = QList<qint64>{m_withDebtor, m_withoutDebtor, m_withoutEmail}.at(customer);
    const qint64 id = order(m_tafs, customerId);
    QJsonObject request = body(m_tafs, {QString::number(id)}, billingType);
    request.insert("useDefaultDebtor", useDefaultDebtor);
    const Reply reply = submit(request);
    // Read after submit has returned, that is, after the job has ended, so emailSentDate is in its
    // final state.
    const QJsonObject stored = get(QStringLiteral("orders/%1").arg(id)).object();
    // An empty kind stands for a refusal. The request holds a single order, so that order's line
    // is the whole message, and neither a mail nor a sent date may remain.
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
    // Completed and filed: this status may be submitted just as Invoiced may.
    const qint64 good = order(m_tafs, m_withDebtor, "Completed");
    const qint64 foreign = order(m_saintJohn, m_withDebtor);
    const qint64 held = order(m_tafs, m_withDebtor, "Invoiced", true);
    const qint64 delivered = order(m_tafs, m_withDebtor, "Delivered");
    const qint64 unfiled = order(m_tafs, m_withDebtor, "Invoiced", false, false);
    // Far beyond the ids in use, so no order answers to it.
    const qint64 missing = good + 100000;
    const Reply reply = submit(body(m_tafs, {QString::number(foreign), QString::number(good), QString::number(held),
                                             QString::number(delivered), QString::number(unfiled), QString::number(missing)},
                                    "Direct"));
    // The answer is 400 although one order was sent, so a 400 from a submission does not mean that
    // nothing went out.
    QCOMPARE(reply.status, 400);
    const QStringList lines = reply.object().value("message").toString().split('\n');
    QCOMPARE(lines.size(), 5);
    QCOMPARE(lines.at(0), QStringLiteral("Order %1 belongs to another invoicing company.").arg(foreign));
    QCOMPARE(lines.at(1), QStringLiteral("Order %1 is on hold.").arg(held));
    QVERIFY2(lines.at(2).startsWith(QStringLiteral("Order %1 is Delivered").arg(delivered)), qPrintable(lines.at(2)));
    // An order without its invoice goes nowhere, and is said so.
    QVERIFY2(lines.at(3).startsWith(QStringLiteral("Order %1 has no invoice file").arg(unfiled)), qPrintable(lines.at(3)));
    QCOMPARE(lines.at(4), QStringLiteral("Order %1 not found.").arg(missing));
    // The one that may go goes, and only it is marked sent.
    const QJsonArray sent = mails("invoice");
    QCOMPARE(sent.size(), 1);
    QVERIFY(sent.first().toObject().value("body").toString().contains(QString::number(good)));
    QVERIFY(!get(QStringLiteral("orders/%1").arg(good)).object().value("emailSentDate").toString().isEmpty());
    for (const qint64 id : {foreign, held, delivered, unfiled})
        QVERIFY(get(QStringLiteral("orders/%1").arg(id)).object().value("emailSentDate").isNull());
}

void TestInvoicingRoutes::saintJohnParameters()
{
    const qint64 id = order(m_saintJohn, m_withDebtor);
    QJsonObject request = body(m_saintJohn, {QString::number(id)}, "Factoring");
    // The request still lacks paymentType, deliveryType and paymentDate. It goes through send and
    // not submit, so the 400 has to come from the call itself and not from a job.
    const Reply refused = send("POST", "orders-accounting/factoring", request);
    QCOMPARE(refused.status, 400);
    request.insert("paymentType", "Fuel Card");
    request.insert("deliveryType", "Cash at Pick-Up");
    // Counted from today, so the date lies ahead on whatever day the test runs.
    request.insert("paymentDate", QDate::currentDate().addDays(3).toString(Qt::ISODate));
    QCOMPARE(submit(request).status, 200);
    const QJsonArray sent = mails("factoring");
    QCOMPARE(sent.size(), 1);
    // The chosen values have to reach the provider, so both are looked up in the mail's text under
    // their field names.
    QVERIFY(sent.first().toObject().value("body").toString().contains("paymentType: Fuel Card"));
    QVERIFY(sent.first().toObject().value("body").toString().contains("deliveryType: Cash at Pick-Up"));
}

void TestInvoicingRoutes::scheduledSubmission()
{
    // Both orders are fit to send when the job is accepted; the second is put on hold only
    // afterwards.
    const qint64 sent = order(m_tafs, m_withDebtor);
    const qint64 held = order(m_tafs, m_withDebtor);
    QJsonObject request = body(m_tafs, {QString::number(sent), QString::number(held)}, "Factoring");
    // Half an hour ahead by the real clock. The jump of 1900 s further down passes this moment by
    // 100 s, so the test need not wait for it.
    request.insert("scheduledDate", QDateTime::currentDateTimeUtc().addSecs(1800).toString(Qt::ISODateWithMs));
    const Reply accepted = send("POST", "orders-accounting/factoring", request);
    // A scheduled submission is accepted with 202 as well, but is followed here by its
    // scheduledJobId; submit would poll for the result of a queue job instead.
    QCOMPARE(accepted.status, 202);
    const qint64 job = accepted.object().value("scheduledJobId").toInteger();
    QVERIFY(job > 0);
    QJsonObject stored = get(QStringLiteral("scheduled-jobs/%1").arg(job)).object();
    QCOMPARE(stored.value("type").toString(), QStringLiteral("Invoicing"));
    QCOMPARE(stored.value("action").toString(), QStringLiteral("InvoicingFactoring"));
    // The ids were sent as text and are stored as numbers. In JSON the text "12" does not equal
    // the number 12, so this comparison checks the type too.
    QCOMPARE(stored.value("jobParams").toObject().value("ids").toArray(), (QJsonArray{sent, held}));
    QVERIFY(stored.value("items").toString().contains(QStringLiteral("/orders/%1").arg(held)));
    // While the job waits, the order points to it; once the job has run, the field is null again,
    // as checked below. The "not scheduled" filter of the accounting view reads the same field.
    QCOMPARE(get(QStringLiteral("orders/%1").arg(sent)).object().value("scheduledJobID").toInteger(), job);
    // Held meanwhile: refused at the moment of sending, the other one goes.
    QCOMPARE(send("PUT", QStringLiteral("orders/%1").arg(held), {{"hold", true}}).status, 200);
    // Real time in which a runner that ignored the date could send. The outbox must still be empty
    // afterwards.
    QTest::qWait(1200);
    QVERIFY(m_server.outbox().isEmpty());
    // The clock is not set back in this test, and the cases after it share the same server.
    m_server.advanceClock(1900);
    // The runner works in its own time, so the status is polled until it leaves Scheduled.
    QVERIFY(TestWaits::waitFor([&] {
        return get(QStringLiteral("scheduled-jobs/%1").arg(job)).object().value("status").toString() != "Scheduled";
    }, 10000));
    stored = get(QStringLiteral("scheduled-jobs/%1").arg(job)).object();
    // One refused order is enough for Error, even though the other one was sent: the message names
    // just the held order, and one factoring mail is in the outbox.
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
    // Two equal calls under one key, the second made without waiting for the first one's job to
    // end.
    const Reply first = send("POST", "orders-accounting/factoring", request, key);
    const Reply second = send("POST", "orders-accounting/factoring", request, key);
    QCOMPARE(first.status, 202);
    QCOMPARE(second.status, 202);
    // Both answers name the same job, so the second call did not start another.
    QCOMPARE(second.object().value("jobId"), first.object().value("jobId"));
    QVERIFY(TestWaits::waitFor([&] { return !m_server.outbox().isEmpty(); }, 10000));
    // Once the first mail is there, a second submission, if there were one, gets 300 ms more to
    // show itself. Without the pause the count could be taken too early.
    QTest::qWait(300);
    QCOMPARE(mails("invoice").size(), 1);
}

// The e-mail to a direct-billed customer: its subject from the invoicing company's
// template, the invoice made from the order and the order's files attached (only
// the approved ones when the company says so), or all of them as one PDF. Walked
// from scratch on the demo's second company, whose template the demo sets.
void TestInvoicingRoutes::directBillingEmail_data()
{
    QTest::addColumn<QString>("subjectTemplate");   // empty: the company's as the demo seeds it
    QTest::addColumn<bool>("approvedOnly");
    QTest::addColumn<bool>("merge");
    QTest::addColumn<QString>("subject");           // %1 the invoice number, %2 the load number
    QTest::addColumn<QStringList>("parts");         // %1 the order id, %2 the invoice number; empty: refused
    QTest::addColumn<bool>("withText");             // the order also holds an approved text file
    // The names are compared as a list, so their order counts: the invoice first, the POD last.
    // The merged rows use the list as well, for the name of the one attachment and for the least
    // number of pages.
    const QStringList every{"Invoice %2.pdf", "rate-confirmation-%1.pdf", "bill-of-lading-%1.pdf", "pod.png"};
    // The bill of lading drops out because directBillingEmail approves the other two files but not
    // this one. The invoice goes along although the test does not approve it.
    const QStringList approved{"Invoice %2.pdf", "rate-confirmation-%1.pdf", "pod.png"};
    // An empty template leaves the company's own in place. "INV <InvNumber> load <LoadNumber>"
    // then gives "INV INV-DB-1 load LN-DB-1" for the first order made.
    QTest::newRow("the company's subject") << "" << false << false << "INV %1 load %2" << every << false;
    // Fills each field the template names: the invoice date 2026-12-01 comes out as 12/01/2026 and
    // the amount as $1,149.75. The load number stands ahead of the invoice number here, so %2
    // comes before %1.
    QTest::newRow("the default subject")
        << "<InvDate>,<LoadNumber>,<Customer>,<InvCompany>,<InvNumber>,<InvAmount>" << false << false
        << "12/01/2026,%2,Debtor Known,Northwind Brokerage Inc,%1,$1,149.75" << every << false;
    QTest::newRow("approved files only") << "" << true << false << "INV %1 load %2" << approved << false;
    QTest::newRow("merged") << "" << false << true << "INV %1 load %2" << every << false;
    QTest::newRow("merged, approved files only") << "" << true << true << "INV %1 load %2" << approved << false;
    // A file that is neither a PDF nor a picture cannot be merged: the order is not sent, and says why.
    QTest::newRow("merged with a text file") << "" << false << true << "" << QStringList() << true;
}

void TestInvoicingRoutes::directBillingEmail()
{
    QFETCH(QString, subjectTemplate);
    QFETCH(bool, approvedOnly);
    QFETCH(bool, merge);
    QFETCH(QString, subject);
    QFETCH(QStringList, parts);
    QFETCH(bool, withText);
    const qint64 company = m_saintJohn;
    // The expected subject contains this name, so a different demo company shows up here and not
    // as a puzzling subject further down.
    QCOMPARE(record(QStringLiteral("companies/%1").arg(company)).value("name").toString(), QStringLiteral("Northwind Brokerage Inc"));
    // Set up before the first preference is changed, so the values go back even when a check below
    // ends the case early. The template has to return to exactly this text, because the rows with
    // an empty template expect the subject it produces.
    const auto back = qScopeGuard([&] {
        m_server.setPreference(m_admin, "DirectSendOnlyApprovedOrdersFiles", "0", company);
        m_server.setPreference(m_admin, "DirectMergeFiles", "0", company);
        if (!subjectTemplate.isEmpty())
            m_server.setPreference(m_admin, "DirectBillingProviderSubject", "INV <InvNumber> load <LoadNumber>", company);
    });
    QVERIFY(m_server.setPreference(m_admin, "DirectSendOnlyApprovedOrdersFiles", approvedOnly ? "1" : "0", company));
    QVERIFY(m_server.setPreference(m_admin, "DirectMergeFiles", merge ? "1" : "0", company));
    if (!subjectTemplate.isEmpty())
        QVERIFY(m_server.setPreference(m_admin, "DirectBillingProviderSubject", subjectTemplate, company));

    // Billed 1,000.50 and 149.25 of detention: 1,149.75.
    static int made = 0;
    // The counter lives on across the rows, so each order gets a number of its own, and a subject,
    // file name or invoice text can be traced to the order of its row.
    const QString number = QStringLiteral("INV-DB-%1").arg(++made);
    const QString load = QStringLiteral("LN-DB-%1").arg(made);
    // The order starts as Delivered because it is to pass through the invoice route below, which
    // sets its invoice date and files the invoice.
    const qint64 id = create("orders", {{"invoicingCompanyId", company}, {"billCustomerId", m_withDebtor},
                                        {"status", "Delivered"}, {"billingType", "Direct"}, {"invoiceNumber", number},
                                        {"loadNumber", load}, {"rate", 1000.5}});
    QVERIFY(id > 0);
    // Three times 49.75 makes the 149.25. The charge goes in before the order is invoiced, so the
    // invoice filed at that moment contains it.
    QVERIFY(create(QStringLiteral("orders/%1/charges").arg(id), {{"type", "Detention"}, {"rate", 49.75}, {"quantity", 3}}) > 0);
    // The rate confirmation approved, the bill of lading not, a photographed POD approved.
    const qint64 rc = send("POST", QStringLiteral("orders/%1/rc-generate").arg(id)).object().value("id").toInteger();
    QVERIFY(send("POST", QStringLiteral("orders/%1/bol-generate").arg(id)).status == 200);
    // A real picture is encoded in memory: the merged rows have to fit it into a PDF, and the
    // others compare the attachment with these very bytes.
    QImage photo(60, 40, QImage::Format_RGB32);
    photo.fill(Qt::darkGreen);
    QByteArray png;
    QBuffer pngBuffer(&png);
    pngBuffer.open(QIODevice::WriteOnly);
    QVERIFY(photo.save(&pngBuffer, "PNG"));
    const qint64 pod = upload(id, "POD", "pod.png", png);
    // Without a text file the POD's id is used again, which spares the checks below a special
    // case. The POD is then approved twice, and the second approval must answer 200 as well.
    const qint64 text = withText ? upload(id, "None", "notes.txt", "Gate code 4471") : pod;
    QVERIFY(rc > 0 && pod > 0 && text > 0);
    for (const qint64 file : {rc, pod, text})
        QCOMPARE(send("POST", QStringLiteral("orders/%1/files/%2/approve").arg(id).arg(file)).status, 200);
    // Gives the subject its date and, as the order has an invoice number, files the invoice too,
    // so no separate invoice-generate call is needed.
    QCOMPARE(send("POST", QStringLiteral("orders/%1/invoice").arg(id), {{"date", "2026-12-01"}}).status, 200);

    const Reply reply = submit(body(company, {QString::number(id)}, "Direct"));
    // No expected parts means refused. The message has to name the order and the file that stands
    // in the way, and the order stays unsent instead of going out without that file.
    if (parts.isEmpty()) {
        QCOMPARE(reply.status, 400);
        const QString message = reply.object().value("message").toString();
        QVERIFY2(message.startsWith(QStringLiteral("Order %1 cannot be sent as one PDF").arg(id)) && message.contains("notes.txt"),
                 qPrintable(message));
        QCOMPARE(mails("invoice").size(), 0);
        QVERIFY(record(QStringLiteral("orders/%1").arg(id)).value("emailSentDate").isNull());
        return;
    }
    QCOMPARE(reply.status, 200);
    const QJsonArray sent = mails("invoice");
    QCOMPARE(sent.size(), 1);
    const QJsonObject mail = sent.first().toObject();
    QCOMPARE(mail.value("to").toString(), QStringLiteral("ap@known.example"));
    // Given both values in one call, arg() puts the invoice number at %1 and the load number at
    // %2, whichever stands first in the text.
    QCOMPARE(mail.value("subject").toString(), subject.arg(number, load));

    QStringList expected;
    // Plain replacement instead of arg(), because arg() gives its first value to the lowest marker
    // present: in "Invoice %2.pdf", which has no %1, the order id would land where the invoice
    // number belongs.
    for (const QString &part : std::as_const(parts))
        expected.append(QString(part).replace(QLatin1String("%1"), QString::number(id)).replace(QLatin1String("%2"), number));
    QStringList names;
    QList<QByteArray> files;
    for (const QJsonValue &entry : mail.value("attachments").toArray()) {
        names.append(entry["name"].toString());
        files.append(QByteArray::fromBase64(entry["data"].toString().toLatin1()));
        // The stated size is that of the decoded file, not of the longer base64 text.
        QCOMPARE(entry["size"].toInteger(), qint64(files.last().size()));
    }
    // Merged, there is a single attachment, and it goes under the invoice's name.
    QCOMPARE(names, merge ? QStringList{expected.first()} : expected);
    // The POD is last in both lists and has to arrive byte for byte as it was uploaded.
    if (!merge)
        QCOMPARE(files.last(), png);

    // The invoice, read back, is the order's: its number and its total.
    int pages = 0;
    // The first file is the invoice alone or, when merged, the whole PDF; the checks that follow
    // depend on this difference.
    const QString invoice = pdfText(files.first(), &pages);
    QVERIFY2(invoice.contains(number) && invoice.contains(QLatin1String("Total $1,149.75")), qPrintable(invoice));
    // The titles of the other documents tell what is inside: they have to be in the merged PDF and
    // must be absent from the lone invoice. The bill of lading belongs there just when merging is
    // not limited to approved files.
    QVERIFY2(invoice.contains(QLatin1String("Rate Confirmation")) == merge, qPrintable(invoice));
    QVERIFY2(invoice.contains(QLatin1String("Bill of Lading")) == (merge && !approvedOnly), qPrintable(invoice));
    // Each merged document brings at least one page: four parts need four pages or more, three
    // approved ones need three. A document may run longer, hence no exact count.
    if (merge)
        QVERIFY2(pages >= expected.size(), qPrintable(QString::number(pages)));
}

void TestInvoicingRoutes::badInput_data()
{
    QTest::addColumn<QJsonValue>("orderIds");
    QTest::addColumn<QString>("billingType");
    QTest::addColumn<int>("status");
    QTest::newRow("empty text") << QJsonValue(QJsonArray{""}) << "Direct" << 400;
    QTest::newRow("zero") << QJsonValue(QJsonArray{"0"}) << "Direct" << 400;
    QTest::newRow("not a number") << QJsonValue(QJsonArray{"x"}) << "Direct" << 400;
    // A bare text instead of a list, refused even though it reads as a number.
    QTest::newRow("no list") << QJsonValue("12") << "Direct" << 400;
    QTest::newRow("empty list") << QJsonValue(QJsonArray{}) << "Direct" << 400;
    QTest::newRow("unknown billing type") << QJsonValue(QJsonArray{"1"}) << "Prepaid" << 400;
    // The null is not sent: it marks the row for which badInput makes an order and names it twice.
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
    // submit hands on a refusal by the call and one by the job alike, so these rows fix the status
    // but not the stage at which it is decided.
    QCOMPARE(submit(request).status, status);
    // The order named twice is accepted and mailed once.
    QCOMPARE(mails("invoice").size(), status == 200 ? 1 : 0);
}

void TestInvoicingRoutes::rightsAreRequired()
{
    // Signs in to the same tenant as the administrator, so the refusals below come from the user's
    // rights and not from a different tenant.
    const Headers dispatcher = StandInServer::sessionHeaders(m_server.signIn(
        QString::fromLatin1(StandInServer::kDispatcher), m_server.demoPassword(), QString::fromLatin1(StandInServer::kFreightTenant)));
    QVERIFY(!dispatcher.isEmpty());
    QCOMPARE(m_server.call("GET", QStringLiteral("orders-accounting/factoring-provider?companyId=%1").arg(m_tafs), {}, dispatcher).status,
             403);
    Headers json = dispatcher;
    json.append(StandInServer::Header("Content-Type", "application/json"));
    // A well-formed request, so that the 403 cannot be hidden behind a 400 for the input. It goes
    // through m_server.call because send would put the administrator's session on it.
    const QByteArray request = QJsonDocument(body(m_tafs, {"1"}, "Direct")).toJson();
    QCOMPARE(m_server.call("POST", "orders-accounting/factoring", request, json).status, 403);
}

// The demo's billing documents: three orders with an Invoice, an RC and a POD
// (a JPEG, a PNG, a PDF), a fourth with the other kinds, a TIFF among them.
void TestInvoicingRoutes::demoOrderDocuments()
{
    // Orders are picked by position below, so the list has to be sorted by id and hold nine
    // entries; index 8 is the last one used.
    const QJsonArray orders = get("orders/list?fields=id&sort=id||ASC&limit=9").object().value("items").toArray();
    QCOMPARE(orders.size(), 9);
    const auto documents = [&](int index) {
        const qint64 id = orders.at(index).toObject().value("id").toInteger();
        // Maps each file type to the address of its file. QMap returns its keys sorted, which is
        // why the expected lists below are alphabetical. A second file of the same type would
        // replace the first and not show.
        QMap<QString, QString> byType;
        for (const QJsonValue &row : get(QStringLiteral("orders/%1/files/list?fields=id,name,type&limit=0&page=0").arg(id))
                                         .object().value("items").toArray()) {
            const QJsonObject file = row.toObject();
            byType.insert(file.value("type").toString(), QStringLiteral("orders/%1/files/%2/file").arg(id).arg(file.value("id").toInteger()));
        }
        return byType;
    };
    // The opening bytes by which a JPEG, a PNG and a PDF are recognised, in the order in which the
    // three orders are visited.
    const QList<QByteArray> proofs{"\xff\xd8", "\x89PNG", "%PDF-"};
    for (int n = 0; n < 3; ++n) {
        // n = 0, 1, 2 gives the indexes 2, 4 and 6.
        const QMap<QString, QString> files = documents(2 + 2 * n);
        QCOMPARE(files.keys(), (QStringList{"Invoice", "POD", "RC"}));
        QVERIFY(get(files.value("POD")).body.startsWith(proofs.at(n)));
        QVERIFY(get(files.value("Invoice")).body.startsWith("%PDF-"));
    }
    const QMap<QString, QString> others = documents(8);
    QCOMPARE(others.keys(), (QStringList{"BOL", "LumperTicket", "None", "Receipt", "ScaleTicket"}));
    const QByteArray tiff = get(others.value("None")).body;
    // A TIFF opens with II or MM, according to its byte order.
    QVERIFY(tiff.startsWith("II*") || tiff.startsWith("MM"));
}

void TestInvoicingRoutes::statusChanges_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QJsonObject>("extra");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");          // empty: refused
    QTest::addColumn<QString>("invoiceDate"); // "delivery": the actual delivery day
    QTest::addColumn<QString>("history");
    QTest::addColumn<QJsonObject>("fields");  // of the order besides its status

    const QJsonObject onDate{{"date", "2026-12-01"}};
    // Both the switch and a date are given, and the row using this expects the delivery day, so
    // the switch has to win over the date.
    const QJsonObject onDelivery{{"deliveryDateAsInvoiceDate", true}, {"date", "2026-12-01"}};
    QTest::newRow("complete an invoiced order") << "orders/complete" << QJsonObject() << "Invoiced" << "Completed" << "" << "OrderCompleted" << QJsonObject();
    QTest::newRow("complete a delivered order") << "orders/complete" << QJsonObject() << "Delivered" << "" << "" << "" << QJsonObject();
    QTest::newRow("invoice on a date") << "orders/invoice" << onDate << "Delivered" << "Invoiced" << "2026-12-01" << "OrderInvoiced" << QJsonObject();
    QTest::newRow("invoice a TONU on its delivery day") << "orders/invoice" << onDelivery << "TONU" << "Invoiced" << "delivery" << "OrderInvoiced" << QJsonObject();
    QTest::newRow("invoice an invoiced order") << "orders/invoice" << onDate << "Invoiced" << "" << "" << "" << QJsonObject();
    QTest::newRow("roll back to delivered") << "orders/rollback" << QJsonObject{{"rollBackToStatus", "Delivered"}} << "Invoiced" << "Delivered" << "" << "OrderRollBack" << QJsonObject();
    QTest::newRow("roll back to invoiced") << "orders/rollback" << QJsonObject{{"rollBackToStatus", "Invoiced"}} << "Completed" << "Invoiced" << "" << "OrderRollBack" << QJsonObject();
    // Roll-back goes one step at a time: Completed may return to Invoiced, but the jump to
    // Delivered is refused.
    QTest::newRow("roll a completed order back to delivered") << "orders/rollback" << QJsonObject{{"rollBackToStatus", "Delivered"}} << "Completed" << "" << "" << "" << QJsonObject();
    // Held orders are refused as the order's own actions refuse them.
    QTest::newRow("invoice a held order") << "orders/invoice" << onDate << "Delivered" << "" << "" << "" << QJsonObject{{"hold", true}};
    QTest::newRow("complete a held order") << "orders/complete" << QJsonObject() << "Invoiced" << "" << "" << "" << QJsonObject{{"hold", true}};
    // The order starts with an earlier invoice date, 2026-11-25, which the new one has to replace.
    QTest::newRow("invoice again on another day") << "orders/invoice" << onDate << "Delivered" << "Invoiced" << "2026-12-01" << "OrderInvoiced" << QJsonObject{{"invoiceDate", "2026-11-25"}};
    // An invoiced TONU order goes back to TONU, as its own roll-back takes it.
    QTest::newRow("roll an invoiced TONU order back") << "orders/rollback" << QJsonObject{{"rollBackToStatus", "Delivered"}} << "Invoiced" << "TONU" << "" << "OrderRollBack" << QJsonObject{{"tonu", true}};
}

// Each changed order gets its new status and a history row; a refused one is one
// line of "errorList", the others still change.
void TestInvoicingRoutes::statusChanges()
{
    QFETCH(QString, path);
    QFETCH(QJsonObject, extra);
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QString, invoiceDate);
    QFETCH(QString, history);
    QFETCH(QJsonObject, fields);
    const QString delivered = QStringLiteral("2026-11-20T15:30:00.000Z");
    // The base of the row's order, created right in its starting status. The loop that follows
    // inserts the row's own fields and would overwrite one of the same name.
    QJsonObject made{{"invoicingCompanyId", m_tafs}, {"billCustomerId", m_withDebtor}, {"status", from},
                     {"realConsigneeDateFrom", delivered}};
    for (auto it = fields.constBegin(); it != fields.constEnd(); ++it)
        made.insert(it.key(), it.value());
    const qint64 id = create("orders", made);
    const qint64 missing = id + 100000;
    QJsonObject request = extra;
    // One id goes as text and the other as a number, so both forms have to be read. The missing
    // order comes second, so its line closes the list.
    request.insert("ids", QJsonArray{QString::number(id), missing});
    const Reply reply = changeStatus(path, request);
    QCOMPARE(reply.status, 200);
    QStringList lines;
    for (const QJsonValue &line : reply.object().value("errorList").toArray())
        lines.append(line.toString());
    // The missing order gives a line in each row. The row's own order adds one ahead of it when it
    // is refused, hence 2 or 1.
    QCOMPARE(lines.size(), to.isEmpty() ? 2 : 1);
    QCOMPARE(lines.last(), QStringLiteral("Order %1 not found.").arg(missing));
    // The refusal names the status the order is in, for held orders too.
    if (to.isEmpty())
        QVERIFY2(lines.first().startsWith(QStringLiteral("Order %1 is %2").arg(id).arg(from)), qPrintable(lines.first()));

    const QJsonObject order = record(QStringLiteral("orders/%1").arg(id));
    QCOMPARE(order.value("status").toString(), to.isEmpty() ? from : to);
    // The day of realConsigneeDateFrom, which is set to 15:30 UTC on that date.
    if (invoiceDate == QLatin1String("delivery"))
        invoiceDate = QStringLiteral("2026-11-20");
    // After a refusal or a roll-back the invoice date has to be what the order was created with:
    // empty, unless the row's fields set one.
    QCOMPARE(order.value("invoiceDate").toString(), invoiceDate.isEmpty() ? fields.value("invoiceDate").toString() : invoiceDate);
    // One invoice date: the order page reads the one the page stored.
    if (!invoiceDate.isEmpty())
        QVERIFY2(order.value("qBInvoiceRefDate").toString().startsWith(invoiceDate),
                 qPrintable(order.value("qBInvoiceRefDate").toString()));
    const QJsonArray rows = get(QStringLiteral("orders/%1/history/list?fields=action,comment").arg(id)).object().value("items").toArray();
    // Creating an order leaves no history row, so a single row belongs to this change, and a
    // refused change leaves none. Completing an invoiced order, for example, is recorded as
    // "Status: Invoiced → Completed".
    QCOMPARE(rows.size(), history.isEmpty() ? 0 : 1);
    if (!history.isEmpty()) {
        QCOMPARE(rows.first().toObject().value("action").toString(), history);
        QCOMPARE(rows.first().toObject().value("comment").toString(), QStringLiteral("Status: %1 → %2").arg(from, to));
    }
}

// Invoiced on either road, an order with its invoice number gets its invoice
// file, one: made again from the order as it is, in place of an older one.
void TestInvoicingRoutes::invoicingFilesTheInvoice_data()
{
    QTest::addColumn<bool>("onItsPage");
    QTest::addColumn<QString>("number");
    QTest::addColumn<bool>("filedBefore");
    QTest::newRow("on its page") << true << "INV-W14" << false;
    QTest::newRow("on the invoicing page") << false << "INV-W15" << false;
    QTest::newRow("on its page, filed before") << true << "INV-W16" << true;
    QTest::newRow("on the invoicing page, filed before") << false << "INV-W17" << true;
    QTest::newRow("on its page without a number") << true << "" << false;
    QTest::newRow("on the invoicing page without a number") << false << "" << false;
}

void TestInvoicingRoutes::invoicingFilesTheInvoice()
{
    QFETCH(bool, onItsPage);
    QFETCH(QString, number);
    QFETCH(bool, filedBefore);
    const qint64 id = create("orders", {{"invoicingCompanyId", m_tafs}, {"billCustomerId", m_withDebtor},
                                        {"status", "Delivered"}, {"invoiceNumber", number}});
    QVERIFY(id > 0);
    QList<qint64> ids;
    // Returns the names of the order's invoice files and, as a side effect, refills ids with their
    // ids; ids is as fresh as the last call.
    const auto invoices = [&] {
        QStringList names;
        ids.clear();
        for (const QJsonValue &row : get(QStringLiteral("orders/%1/files/list?fields=id,name,type&limit=0").arg(id))
                                         .object().value("items").toArray()) {
            if (row["type"].toString() == QLatin1String("Invoice")) {
                names.append(row["name"].toString());
                ids.append(row["id"].toInteger());
            }
        }
        return names;
    };
    if (filedBefore) {
        QCOMPARE(send("POST", QStringLiteral("orders/%1/invoice-generate").arg(id), {}).status, 200);
        QCOMPARE(invoices().size(), 1);
    }
    // A copy taken before the order is invoiced; it is empty when nothing was filed before.
    const QList<qint64> before = ids;
    if (onItsPage) {
        QCOMPARE(send("POST", QStringLiteral("orders/%1/invoice").arg(id), {{"date", "2026-12-15"}}).status, 200);
    } else {
        // The id goes as a number here, and the single order must give no line in errorList.
        const Reply reply = changeStatus("orders/invoice", {{"ids", QJsonArray{id}}, {"date", "2026-12-15"}});
        QCOMPARE(reply.status, 200);
        QCOMPARE(reply.object().value("errorList").toArray(), QJsonArray());
    }
    QCOMPARE(record(QStringLiteral("orders/%1").arg(id)).value("status").toString(), QStringLiteral("Invoiced"));
    // Without a number the order is Invoiced all the same but gets no invoice file. This call also
    // refreshes ids, which the next check needs: without it, ids would still equal the earlier
    // copy.
    QCOMPARE(invoices(), number.isEmpty() ? QStringList() : QStringList{QStringLiteral("Invoice %1.pdf").arg(number)});
    // A new id shows that the invoice was made again; the single name above shows that the older
    // file is gone.
    if (filedBefore)
        QVERIFY(ids != before);
}

// One invoice date: the one chosen last, on the Invoicing page or the order's own,
// is the order's and the accounting export's.
void TestInvoicingRoutes::theInvoiceDateChosenLastIsExported()
{
    const qint64 id = create("orders", {{"invoicingCompanyId", m_tafs}, {"billCustomerId", m_withDebtor},
                                        {"status", "Delivered"}, {"invoiceNumber", "INV-D93"}});
    QVERIFY(id > 0);
    // Gives an empty text unless the export holds exactly one row, so a missing or doubled order
    // fails the comparison.
    const auto exported = [&] {
        const QJsonArray rows = get(QStringLiteral("quickbooks/invoices-export/%1?ids=%2").arg(m_tafs).arg(id)).json().array();
        return rows.size() == 1 ? rows.first().toObject().value("invoiceDate").toString() : QString();
    };
    // Joins both stored dates in one text, the second cut to its first ten characters, the day, so
    // that one comparison covers the pair.
    const auto dates = [&] {
        const QJsonObject order = record(QStringLiteral("orders/%1").arg(id));
        return order.value("invoiceDate").toString() + u' ' + order.value("qBInvoiceRefDate").toString().left(10);
    };
    // The whole value is compared with an empty list. If the answer had no errorList at all, the
    // value would be undefined and the check would fail.
    QCOMPARE(changeStatus("orders/invoice", {{"ids", QJsonArray{id}}, {"date", "2026-12-01"}}).object().value("errorList"),
             QJsonValue(QJsonArray()));
    QCOMPARE(exported(), QStringLiteral("2026-12-01"));
    // An Invoiced order cannot be invoiced again, so it has to return to Delivered before it can
    // take a second date. changeStatus waits for the job, so the roll-back is done by the time the
    // next call is made.
    QCOMPARE(changeStatus("orders/rollback", {{"ids", QJsonArray{id}}, {"rollBackToStatus", "Delivered"}}).status, 200);
    // The second date goes through the order's own route and the first through the page's, so both
    // have to write the date that the export reads.
    QCOMPARE(send("POST", QStringLiteral("orders/%1/invoice").arg(id), {{"date", "2026-12-15"}}).status, 200);
    QCOMPARE(dates(), QStringLiteral("2026-12-15 2026-12-15"));
    QCOMPARE(exported(), QStringLiteral("2026-12-15"));
}

void TestInvoicingRoutes::deliveryDayInTheBooks_data()
{
    QTest::addColumn<QString>("field");     // the delivery field the order carries
    QTest::addColumn<QString>("delivered"); // as the client sends a Chicago time
    QTest::addColumn<QString>("day");
    // 17:00 at -06:00 is 23:00 UTC, still the same day, so this row alone would not tell the two
    // days apart. The next two do: 20:00 is 02:00 UTC and 23:30 is 05:30 UTC, both on January 1,
    // yet December 31 is expected.
    QTest::newRow("17:00 on New Year's Eve") << "realConsigneeDateTo" << "2026-12-31T17:00:00-06:00" << "2026-12-31";
    QTest::newRow("20:00 on New Year's Eve") << "realConsigneeDateTo" << "2026-12-31T20:00:00-06:00" << "2026-12-31";
    QTest::newRow("arrival only, 23:30") << "realConsigneeDateFrom" << "2026-12-31T23:30:00-06:00" << "2026-12-31";
    // 00:10 at -06:00 is 06:10 UTC, so both readings agree on January 1; the day must not slip
    // back into the old year.
    QTest::newRow("just after midnight") << "realConsigneeDateTo" << "2027-01-01T00:10:00-06:00" << "2027-01-01";
}

// An order invoiced on its delivery day goes to the books with that same company
// day as its delivery and its invoice date, whatever the UTC day.
void TestInvoicingRoutes::deliveryDayInTheBooks()
{
    QFETCH(QString, field);
    QFETCH(QString, delivered);
    QFETCH(QString, day);
    // realConsigneeDateFrom is set in each row, and the row's own field comes after it. In the
    // arrival-only row that is the same key with the same value, so the order has no
    // realConsigneeDateTo.
    const qint64 id = create("orders", {{"invoicingCompanyId", m_tafs}, {"billCustomerId", m_withDebtor},
                                        {"status", "Delivered"}, {"invoiceNumber", "INV-NYE"},
                                        {"realConsigneeDateFrom", delivered}, {field, delivered}});
    QVERIFY(id > 0);
    // The date sent along lies in another part of December, so using it in place of the delivery
    // day would show at once.
    const Reply invoiced = changeStatus("orders/invoice", {{"ids", QJsonArray{QString::number(id)}},
                                                           {"deliveryDateAsInvoiceDate", true}, {"date", "2026-12-01"}});
    QCOMPARE(invoiced.status, 200);
    QCOMPARE(record(QStringLiteral("orders/%1").arg(id)).value("invoiceDate").toString(), day);
    const QJsonArray rows = get(QStringLiteral("quickbooks/invoices-export/%1?ids=%2").arg(m_tafs).arg(id)).json().array();
    QCOMPARE(rows.size(), 1);
    // The export fills realDeliveryDateTo even for the order that carries its arrival only.
    QCOMPARE(rows.first()["realDeliveryDateTo"].toString(), day);
    QCOMPARE(rows.first()["invoiceDate"].toString(), day);
}

void TestInvoicingRoutes::emptyIdsAnswerAnEmptyList_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QJsonObject>("request");
    QTest::newRow("complete") << "orders/complete" << QJsonObject{{"ids", QJsonArray()}};
    QTest::newRow("invoice") << "orders/invoice" << QJsonObject{{"ids", QJsonArray()}, {"date", "2026-12-01"}};
    QTest::newRow("roll back") << "orders/rollback" << QJsonObject{{"ids", QJsonArray()}, {"rollBackToStatus", "Invoiced"}};
}

void TestInvoicingRoutes::emptyIdsAnswerAnEmptyList()
{
    QFETCH(QString, path);
    QFETCH(QJsonObject, request);
    // Uses send and not changeStatus: the 200 has to come from the call itself, and changeStatus
    // would follow a 202 to its job and hide the difference.
    const Reply reply = send("POST", path, request);
    QCOMPARE(reply.status, 200);
    // The whole object is compared, so the answer may hold nothing besides the empty list, no job
    // reference for instance.
    QCOMPARE(reply.object(), (QJsonObject{{"errorList", QJsonArray()}}));
}

void TestInvoicingRoutes::statusChangeRefusals_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QJsonObject>("request");
    QTest::addColumn<QList<int>>("rights");   // empty: the administrator
    QTest::addColumn<int>("status");
    // The four codes with which the last row succeeds. The rows answered with 403 each leave one
    // out: complete is refused without 35, invoice without 34, roll back without 210, and complete
    // once more without 56 although 35 is there.
    const QList<int> accountant{56, 34, 35, 210};
    // The id "1" is a marker: statusChangeRefusals puts the id of a new order in its place.
    const QJsonObject invoiced{{"ids", QJsonArray{"1"}}, {"date", "2026-12-01"}};
    QTest::newRow("ids not a list") << "orders/complete" << QJsonObject{{"ids", "1"}} << QList<int>() << 400;
    QTest::newRow("an id of zero") << "orders/complete" << QJsonObject{{"ids", QJsonArray{"0"}}} << QList<int>() << 400;
    QTest::newRow("an id that is text") << "orders/complete" << QJsonObject{{"ids", QJsonArray{"1; DROP TABLE"}}} << QList<int>() << 400;
    QTest::newRow("invoice without a date") << "orders/invoice" << QJsonObject{{"ids", QJsonArray{"1"}}} << QList<int>() << 400;
    // A date with a time is refused and not cut down to its day.
    QTest::newRow("invoice on a date-time") << "orders/invoice" << QJsonObject{{"ids", QJsonArray{"1"}}, {"date", "2026-12-01T10:00"}} << QList<int>() << 400;
    QTest::newRow("roll back to nowhere") << "orders/rollback" << QJsonObject{{"ids", QJsonArray{"1"}}, {"rollBackToStatus", ""}} << QList<int>() << 400;
    // Completed is a real status, but not one to roll back to.
    QTest::newRow("roll back to completed") << "orders/rollback" << QJsonObject{{"ids", QJsonArray{"1"}}, {"rollBackToStatus", "Completed"}} << QList<int>() << 400;
    QTest::newRow("complete without its right") << "orders/complete" << QJsonObject{{"ids", QJsonArray{"1"}}} << QList<int>{56, 34, 210} << 403;
    QTest::newRow("invoice without its right") << "orders/invoice" << invoiced << QList<int>{56, 35, 210} << 403;
    QTest::newRow("roll back without its right") << "orders/rollback" << QJsonObject{{"ids", QJsonArray{"1"}}, {"rollBackToStatus", "Delivered"}} << QList<int>{56, 34, 35} << 403;
    QTest::newRow("no accounting") << "orders/complete" << QJsonObject{{"ids", QJsonArray{"1"}}} << QList<int>{34, 35, 210} << 403;
    QTest::newRow("an accountant") << "orders/invoice" << invoiced << accountant << 200;
}

// Refused calls answer at once with a message and change nothing.
void TestInvoicingRoutes::statusChangeRefusals()
{
    QFETCH(QString, path);
    QFETCH(QJsonObject, request);
    QFETCH(QList<int>, rights);
    QFETCH(int, status);
    const qint64 id = order(m_tafs, m_withDebtor, QStringLiteral("Delivered"));
    // Only a list holding the single text "1" is replaced. Where ids is a bare text, toArray()
    // gives an empty list, so the malformed value is sent as written, as are "0" and the text that
    // is no number.
    QJsonArray ids = request.value("ids").toArray();
    if (ids.size() == 1 && ids.first().toString() == QLatin1String("1"))
        request.insert("ids", QJsonArray{QString::number(id)});
    // Rows without rights run as the administrator, so their 400 speaks of the input and not of a
    // missing right.
    Headers headers = m_admin;
    if (!rights.isEmpty()) {
        // The row's name makes the address unique, so each row signs in as a user of its own with
        // exactly the rights listed. The names contain spaces, which are turned into dashes.
        const QString email = QStringLiteral("accountant%1@northwind.example").arg(QTest::currentDataTag()).replace(' ', '-');
        m_server.saveUser({{"email", email}, {"password", m_server.demoPassword()},
                           {"tenants", QJsonArray{QJsonObject{{"id", StandInServer::kFreightTenant}, {"userType", 1},
                                                              {"rights", RightsChecker::rightsToHex(rights)}}}}});
        headers = StandInServer::sessionHeaders(m_server.signIn(email, m_server.demoPassword(), StandInServer::kFreightTenant));
        QVERIFY(!headers.isEmpty());
    }
    const Reply reply = changeStatus(path, request, headers);
    QCOMPARE(reply.status, status);
    if (status != 200)
        QVERIFY(!reply.object().value("message").toString().isEmpty());
    // record reads with the administrator's session, so this works for rows whose user has few
    // rights. The one accepted row invoices the order; after a refusal it has to be Delivered
    // still.
    QCOMPARE(record(QStringLiteral("orders/%1").arg(id)).value("status").toString(),
             status == 200 ? QStringLiteral("Invoiced") : QStringLiteral("Delivered"));
}

// The page's extra fields and the columns read from the customer, the company,
// the documents and the waiting submission.
void TestInvoicingRoutes::accountingFields()
{
    const qint64 customer = create("customers", {{"name", "View Customer"}, {"address", "1 Dock St"}, {"city", "Tulsa"},
                                                 {"state", "OK"}, {"zip", "74103"}, {"country", "US"}, {"mcNumber", "MC-77"},
                                                 {"billingEmail", "ap@view.example"}, {"mailOnly", true},
                                                 {"comments", "Send originals"}});
    // Billed 149.25 of accessorials, added while Delivered, then invoiced.
    const qint64 id = create("orders", {{"invoicingCompanyId", m_tafs}, {"billCustomerId", customer}, {"status", "Delivered"},
                                        {"rate", 1000.5},
                                        {"driverId", 3}, {"coDriverId", 4}, {"carrierId", 2}, {"billingType", "Direct"},
                                        {"emailSentDate", QDateTime::currentDateTimeUtc().addDays(-10).toString(Qt::ISODateWithMs)},
                                        {"realConsigneeDateFrom", "2026-11-20T15:30:00.000Z"},
                                        {"consigneeDateFrom", "2026-11-20T14:00:00.000Z"}});
    QVERIFY(create(QStringLiteral("orders/%1/charges").arg(id), {{"type", "Detention"}, {"rate", 49.75}, {"quantity", 3}}) > 0);
    QCOMPARE(send("POST", QStringLiteral("orders/%1/invoice").arg(id), {{"date", "2026-11-21"}}).status, 200);
    // The POD is attached twice to show that filesTypes names a type once, however many files have
    // it.
    for (const char *type : {"POD", "Invoice", "POD"})
        QVERIFY(attach(id, type));
    const QString fields = "id,emailSentDate,ordersTotal,driverId,coDriverId,carrierId,billCustomerId,invoicingCompanyId,"
                           "billingType,invoiceAge,vendorName,customerAddress,customerCity,customerState,customerZip,"
                           "customerCountry,mcNumber,billingEmail,mailOnly,customerComments,filesTypes,realDateFrom,dateFrom";
    // Both markers are filled by one arg() call. The encoded search contains sequences such as
    // %22, which a second arg() call would take for another marker.
    const QJsonArray rows = get(QStringLiteral("orders-accounting/list?fields=%1&search=%2").arg(fields,
                                QString::fromUtf8(QUrl::toPercentEncoding(QStringLiteral(R"({"id":{"$eq":%1}})").arg(id)))))
                                .object().value("items").toArray();
    QCOMPARE(rows.size(), 1);
    const QJsonObject row = rows.first().toObject();
    // 1000.5 plus three times 49.75 is 1149.75, so the view's total includes the charges and not
    // just the rate.
    QCOMPARE(row.value("ordersTotal").toDouble(), 1149.75);
    QCOMPARE(row.value("driverId").toInteger(), 3);
    QCOMPARE(row.value("coDriverId").toInteger(), 4);
    QCOMPARE(row.value("carrierId").toInteger(), 2);
    QCOMPARE(row.value("billCustomerId").toInteger(), customer);
    QCOMPARE(row.value("invoicingCompanyId").toInteger(), m_tafs);
    QCOMPARE(row.value("billingType").toString(), QStringLiteral("Direct"));
    // The order was marked sent ten days ago. The age counts from that moment and not from the
    // invoice date of 2026-11-21.
    QCOMPARE(row.value("invoiceAge").toInteger(), 10);
    // vendorName is the name of the invoicing company; it is read from the company's record, so
    // the test does not depend on the seeded text.
    QCOMPARE(row.value("vendorName").toString(), record(QStringLiteral("companies/%1").arg(m_tafs)).value("name").toString());
    QCOMPARE(row.value("customerAddress").toString(), QStringLiteral("1 Dock St"));
    QCOMPARE(row.value("customerCity").toString(), QStringLiteral("Tulsa"));
    QCOMPARE(row.value("customerState").toString(), QStringLiteral("OK"));
    QCOMPARE(row.value("customerZip").toString(), QStringLiteral("74103"));
    QCOMPARE(row.value("customerCountry").toString(), QStringLiteral("US"));
    QCOMPARE(row.value("mcNumber").toString(), QStringLiteral("MC-77"));
    QCOMPARE(row.value("billingEmail").toString(), QStringLiteral("ap@view.example"));
    QCOMPARE(row.value("mailOnly").toBool(), true);
    QCOMPARE(row.value("customerComments").toString(), QStringLiteral("Send originals"));
    // The order of the types within the text is left open, so they are sorted before the
    // comparison; the three files make two types.
    QStringList kinds = row.value("filesTypes").toString().split(',');
    kinds.sort();
    QCOMPARE(kinds, (QStringList{"Invoice", "POD"}));
    // The order carries two different times, 15:30 and 14:00, so swapping the two source fields
    // would show.
    QCOMPARE(row.value("realDateFrom").toString(), QStringLiteral("2026-11-20T15:30:00.000Z"));
    QCOMPARE(row.value("dateFrom").toString(), QStringLiteral("2026-11-20T14:00:00.000Z"));
}

// "RC Required" and "BOL/POD Required" hold on both roads to Invoiced, the order's
// own Invoice and the Invoicing page's: an order without the document stays
// Delivered with a line naming it and the document; one with it is invoiced.
void TestInvoicingRoutes::requiredDocuments_data()
{
    QTest::addColumn<QString>("rcRequired");
    QTest::addColumn<QString>("bolPodRequired");
    QTest::addColumn<QList<QByteArray>>("files");
    QTest::addColumn<QString>("missing");   // empty: invoiced
    const QString proof = QStringLiteral("Bill of Lading or Proof of Delivery");
    const QString rc = QStringLiteral("Rate Confirmation");
    QTest::newRow("nothing required") << "0" << "0" << QList<QByteArray>() << QString();
    // An invoice among the files does not count as proof of delivery.
    QTest::newRow("proof required, none") << "0" << "1" << QList<QByteArray>{"Invoice"} << proof;
    QTest::newRow("proof required, a POD") << "0" << "1" << QList<QByteArray>{"POD"} << QString();
    QTest::newRow("proof required, a BOL") << "0" << "1" << QList<QByteArray>{"BOL"} << QString();
    QTest::newRow("RC required, a POD only") << "1" << "0" << QList<QByteArray>{"POD"} << rc;
    QTest::newRow("RC required, an RC") << "1" << "0" << QList<QByteArray>{"RC"} << QString();
    // With both switches on, the line names the document that is lacking and not the one that is
    // there.
    QTest::newRow("both required, an RC only") << "1" << "1" << QList<QByteArray>{"RC"} << proof;
    QTest::newRow("both required, both") << "1" << "1" << QList<QByteArray>{"RC", "POD"} << QString();
}

void TestInvoicingRoutes::requiredDocuments()
{
    QFETCH(QString, rcRequired);
    QFETCH(QString, bolPodRequired);
    QFETCH(QList<QByteArray>, files);
    QFETCH(QString, missing);
    // Puts both switches back to off even when a check fails, because other cases invoice orders
    // without files and would be refused.
    const auto back = qScopeGuard([this] { prefer({{"OrderRateConfirmationRequired", "0"}, {"OrderBolPodRequired", "0"}}); });
    prefer({{"OrderRateConfirmationRequired", rcRequired}, {"OrderBolPodRequired", bolPodRequired}});
    QList<qint64> ids;
    // One order for each road, with the same files: ids[0] goes through its own invoice route,
    // ids[1] through the page's.
    for (int road = 0; road < 2; ++road) {
        ids.append(create("orders", {{"invoicingCompanyId", m_tafs}, {"billCustomerId", m_withDebtor}, {"status", "Delivered"}}));
        for (const QByteArray &type : std::as_const(files))
            QVERIFY(attach(ids.last(), type));
    }
    const QString refusal = QStringLiteral("Order %1 has no %2");
    const Reply own = send("POST", QStringLiteral("orders/%1/invoice").arg(ids[0]), {{"date", "2026-12-01"}});
    // The roads refuse in different forms: the order's own call answers 409 with a message, the
    // page's answers 200 with a line in errorList. Both texts begin with the same words.
    QCOMPARE(own.status, missing.isEmpty() ? 200 : 409);
    if (!missing.isEmpty())
        QVERIFY2(own.object().value("message").toString().startsWith(refusal.arg(ids[0]).arg(missing)), own.body.constData());
    const Reply page = changeStatus("orders/invoice", {{"ids", QJsonArray{QString::number(ids[1])}}, {"date", "2026-12-01"}});
    QCOMPARE(page.status, 200);
    const QJsonArray lines = page.object().value("errorList").toArray();
    QCOMPARE(lines.size(), missing.isEmpty() ? 0 : 1);
    if (!missing.isEmpty())
        QVERIFY2(lines.first().toString().startsWith(refusal.arg(ids[1]).arg(missing)), qPrintable(lines.first().toString()));
    for (const qint64 id : ids)
        QCOMPARE(record(QStringLiteral("orders/%1").arg(id)).value("status").toString(),
                 missing.isEmpty() ? QStringLiteral("Invoiced") : QStringLiteral("Delivered"));
    // As ./run starts it, BOL/POD Required is on and the demo's order 14 has no files.
    if (QTest::currentDataTag() == QByteArrayLiteral("nothing required")) {
        // Nothing in this block depends on the row, so it runs in just one of them. No preference
        // is set here: the 409 comes from the settings that the demo server starts with.
        const Headers session = m_demo.administratorOf(QString::fromLatin1(StandInServer::kFreightTenant));
        Headers headers = session;
        headers.append(StandInServer::Header("Content-Type", "application/json"));
        const Reply demo = m_demo.call("POST", "orders/14/invoice", R"({"date":"2026-12-01"})", headers);
        QCOMPARE(demo.status, 409);
        QVERIFY2(demo.object().value("message").toString().startsWith(refusal.arg(14).arg(QStringLiteral("Bill of Lading or Proof of Delivery"))), demo.body.constData());
    }
}

void TestInvoicingRoutes::accountingFilters_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QList<int>>("kept");   // indexes of the fixture orders

    // 0: Invoiced, Factoring, invoice "O'Hara-1", delivered 2026-11-20, planned by user 7, on hold, sent 45 days ago
    // 1: Delivered, Direct, invoice "B-2", delivered 2026-11-25, planned by user 8
    // 2: Completed, no billing type, invoice "C,3", scheduled in job 99
    QTest::newRow("status code") << R"({"status":{"$eq":"4"}})" << QList<int>{0};
    // The filters carry codes, not names. Against these orders, 4 keeps the Invoiced one, 3 and 5
    // the Delivered and the Completed one, and billing type 2 the Direct one. A code may come as
    // text or, as here, as a number.
    QTest::newRow("status codes") << R"({"status":{"$in":[3,5]}})" << QList<int>{1, 2};
    QTest::newRow("billing type code") << R"({"billingType":{"$eq":"2"}})" << QList<int>{1};
    QTest::newRow("coordinator") << R"({"planningUserId":{"$eq":"7"}})" << QList<int>{0};
    // Order 0 was delivered the day before and order 2 has no delivery date, so order 1 is left.
    QTest::newRow("delivered from") << R"({"realDeliveryDateFrom":{"$gteD":"2026-11-21"}})" << QList<int>{1};
    // Order 0 was delivered at 18:00 UTC on the last day of the range and is kept, so the bound
    // takes in the whole day and does not end at midnight.
    QTest::newRow("delivered to") << R"({"realDeliveryDateFrom":{"$lteD":"2026-11-20"}})" << QList<int>{0};
    // Orders 1 and 2 were created without a value for hold and have to count as not held.
    QTest::newRow("not on hold") << R"({"hold":{"$ne":true}})" << QList<int>{1, 2};
    QTest::newRow("not sent") << R"({"emailSentDate":{"$isnull":true}})" << QList<int>{1, 2};
    QTest::newRow("not scheduled") << R"({"scheduledJobID":{"$isnull":true}})" << QList<int>{0, 1};
    // The window runs from 60 to 31 days ago, and order 0 was sent 45 days ago. Orders without a
    // sent date fall outside it.
    QTest::newRow("sent between") << QStringLiteral(R"({"$and":[{"emailSentDate":{"$gte":"%1"}},{"emailSentDate":{"$lte":"%2"}}]})")
                                         .arg(QDateTime::currentDateTimeUtc().addDays(-60).toString(Qt::ISODateWithMs),
                                              QDateTime::currentDateTimeUtc().addDays(-31).toString(Qt::ISODateWithMs))
                                  << QList<int>{0};
    // A single text holds a quoted list. The doubled quote stands for one, which gives O'Hara-1,
    // and the comma inside 'C,3' belongs to the number, so two values come out and not three.
    QTest::newRow("invoice numbers quoted") << R"({"qBInvoiceRefNumber":{"$in":["'O''Hara-1','C,3'"]}})" << QList<int>{0, 2};
    // What follows the closing quote must not work as a condition: run as SQL, 1=1 would hold for
    // any order, so the expected result is none.
    QTest::newRow("invoice number spliced") << R"({"qBInvoiceRefNumber":{"$in":["'x') OR (1=1"]}})" << QList<int>{};
}

// The filters the search panel sends keep exactly their orders; quoted invoice
// numbers are read as values, never as SQL.
void TestInvoicingRoutes::accountingFilters()
{
    QFETCH(QString, filter);
    QFETCH(QList<int>, kept);
    // Made by the first row and reused by the later ones, so the indexes in the kept column mean
    // the same orders throughout. A company of their own keeps out the orders of other cases.
    static qint64 company = 0;
    static QList<qint64> orders;
    if (company == 0) {
        company = create("companies", {{"name", "Filter Freight"}});
        const QString sent = QDateTime::currentDateTimeUtc().addDays(-45).toString(Qt::ISODateWithMs);
        // A braced list is evaluated from left to right, so the three are created in the order of
        // their indexes. The comparison needs that: accountingIds sorts by id, and the kept lists
        // are in rising order.
        orders = {create("orders", {{"invoicingCompanyId", company}, {"status", "Invoiced"}, {"billingType", "Factoring"},
                                    {"invoiceNumber", "O'Hara-1"}, {"realConsigneeDateFrom", "2026-11-20T18:00:00.000Z"},
                                    {"planningUserId", 7}, {"hold", true}, {"emailSentDate", sent}}),
                  create("orders", {{"invoicingCompanyId", company}, {"status", "Delivered"}, {"billingType", "Direct"},
                                    {"invoiceNumber", "B-2"}, {"realConsigneeDateFrom", "2026-11-25T18:00:00.000Z"},
                                    {"planningUserId", 8}}),
                  create("orders", {{"invoicingCompanyId", company}, {"status", "Completed"}, {"invoiceNumber", "C,3"},
                                    {"scheduledJobID", 99}})};
        QVERIFY(company > 0 && !orders.contains(0));
    }
    QList<qint64> expected;
    for (const int index : kept)
        expected.append(orders.at(index));
    QCOMPARE(accountingIds(company, filter), expected);
    // The company may come as a number or as text.
    const QString asText = QStringLiteral(R"({"$and":[{"invoicingCompanyId":{"$eq":"%1"}},%2]})").arg(company).arg(filter);
    const Reply reply = get(QStringLiteral("orders-accounting/list?fields=id&sort=id||ASC&search=%1")
                                .arg(QString::fromUtf8(QUrl::toPercentEncoding(asText))));
    // Just the count is compared for the text form; which orders the filter keeps was settled by
    // the check above.
    QCOMPARE(reply.object().value("items").toArray().size(), expected.size());
}

// Every demo order the invoicing page may take bills its customer, one of its own
// tenant named as that customer is, at a rate; its accessorials are the charges it
// bills the customer, its total its rate and those, and the page shows that total.
void TestInvoicingRoutes::demoOrdersInvoiceable()
{
    // initTestCase looks at the other server alone, so this one is checked here.
    QVERIFY2(m_demo.isRunning(), qPrintable(m_demo.errorString()));
    const QStringList invoiceable{"Delivered", "Invoiced", "Completed", "TONU"};
    // Faults are gathered instead of stopping at the first, so one run lists the orders concerned
    // with their tenant and id.
    QStringList faults;
    int seen = 0;
    for (const char *tenant : {StandInServer::kFreightTenant, StandInServer::kLogisticsTenant}) {
        const Headers session = m_demo.administratorOf(QString::fromLatin1(tenant));
        QVERIFY(!session.isEmpty());
        // Built anew for each tenant: an order has to bill a customer of its own tenant, so an id
        // that exists just in the other one must not pass.
        QHash<qint64, QString> customers;
        for (const QJsonValue &row : m_demo.rows("customers/list?fields=id,name", session))
            customers.insert(row["id"].toInteger(), row["name"].toString());
        QHash<qint64, double> fees;
        // Sums the charges for each order and leaves out those not billed to the customer. An
        // order without any reads as 0 below, so its accessorials have to be 0 too.
        for (const QJsonValue &row : m_demo.rows("order-charges/list?fields=orderId,total,customerCharge", session)) {
            if (row["customerCharge"].toBool())
                fees[row["orderId"].toInteger()] += row["total"].toDouble();
        }
        // What the invoicing page shows, by order id. An order missing there reads as 0 and so
        // turns up as a fault when its own total is above 0.
        QHash<qint64, double> shown;
        for (const QJsonValue &row : m_demo.rows("orders-accounting/list?fields=id,ordersTotal", session))
            shown.insert(row["id"].toInteger(), row["ordersTotal"].toDouble());
        for (const QJsonValue &value : m_demo.rows(
                 "orders/list?fields=id,status,billCustomerId,billTo,rate,accessorialsTotal,orderTotal", session)) {
            const QJsonObject order = value.toObject();
            if (!invoiceable.contains(order["status"].toString()))
                continue;
            ++seen;
            const qint64 id = order["id"].toInteger();
            const QString name = QStringLiteral("%1 orders/%2").arg(QLatin1String(tenant)).arg(id);
            const qint64 customer = order["billCustomerId"].toInteger();
            if (!customers.contains(customer) || order["billTo"].toString() != customers.value(customer))
                faults.append(name + QStringLiteral(": bills customer %1 as \"%2\"").arg(customer).arg(order["billTo"].toString()));
            // A missing rate reads as 0, so this catches it along with zero and negative ones.
            if (!(order["rate"].toDouble() > 0))
                faults.append(name + QStringLiteral(": no rate"));
            const double accessorials = order["accessorialsTotal"].toDouble();
            // The amounts are doubles, so they count as equal when they differ by less than half a
            // cent.
            if (std::fabs(accessorials - fees.value(id)) >= 0.005)
                faults.append(name + QStringLiteral(": accessorials %1, its customer's charges %2").arg(accessorials).arg(fees.value(id)));
            const double total = order["rate"].toDouble() + accessorials;
            if (order["orderTotal"].isNull() || std::fabs(order["orderTotal"].toDouble() - total) >= 0.005)
                faults.append(name + QStringLiteral(": total %1, rate and accessorials %2").arg(order["orderTotal"].toDouble()).arg(total));
            if (std::fabs(shown.value(id) - order["orderTotal"].toDouble()) >= 0.005)
                faults.append(name + QStringLiteral(": the invoicing page shows %1").arg(shown.value(id)));
        }
    }
    // Over empty lists the loops would find no fault at all, so the test also demands that more
    // than 20 orders were looked at.
    QVERIFY(seen > 20);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
}

// Runs the tests without a GUI application object; the pictures and PDFs here are handled in
// memory and need no window. The moc include that follows is needed because the class with
// Q_OBJECT is declared in a source file and not in a header.
QTEST_GUILESS_MAIN(TestInvoicingRoutes)
#include "tst_invoicingroutes.moc"
