// The stand-in's routes for an order's paperwork and messages over real HTTP on
// 127.0.0.1: approval, the HEAD of a file, the merge job, the generated documents,
// the drivers' contacts, the order's message text and the dispatch facts.
#include "standinserver.h"
#include "testwaits.h"

#include <QBuffer>
#include <QHash>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPdfDocument>
#include <QScopeGuard>
#include <QTest>
#include <QTimeZone>
#include <QUrl>

using Headers = QList<StandInServer::Header>;
using Reply = StandInServer::Reply;

// Each test sends requests to the one server held here and checks the status, the JSON or the PDF
// that comes back; most changes are then read back through a second request. initTestCase must
// succeed first, as it fills the administrator's headers that the other tests use. Rows that test
// a right sign in as a fresh user holding just the rights named. The server's records live as long
// as the run: an approval, a voided order or a new billing type stays for later rows, so a test
// sets up the state it depends on. Preferences are the exception and are put back.
class TestServerOrderDocuments : public QObject
{
    Q_OBJECT

    StandInServer m_server;
    // The administrator's session headers for the freight tenant. They are empty until
    // initTestCase has run, and no test changes them: a request that needs more headers works on a
    // copy.
    Headers m_admin;
    // Counts the users made by holding(). It is mutable because holding() is const, and it is
    // never reset, so no two calls in a run share an address.
    mutable int m_users = 0;

    Reply get(const QString &path, const Headers &headers) const { return m_server.call("GET", path, {}, headers); }
    // Sends the body as compact JSON; an empty object still goes out as {}. The headers passed in
    // are copied before the content type is added, so m_admin can be given again and again without
    // growing.
    Reply post(const QString &path, const QJsonObject &body, const Headers &who) const
    {
        Headers headers = who;
        headers.append(StandInServer::Header("Content-Type", "application/json"));
        return m_server.call("POST", path, QJsonDocument(body).toJson(QJsonDocument::Compact), headers);
    }
    // Signs in a new user with exactly these rights. The first call uses documents-1, the next
    // documents-2, and so on even for equal rights, so rights given in one row can't reach
    // another.
    Headers holding(const QStringList &keys) const
    {
        return m_server.sessionHolding(QStringLiteral("documents-%1@northwind.example").arg(++m_users), keys);
    }
    // The order's files, oldest first: {"id", "name", "approved", ...}.
    QJsonArray filesOf(qint64 order) const
    {
        // The server lists the newest file first and is asked for at most 100. Tests that compare
        // counts before and after a request need the order to stay under that limit.
        const QJsonArray newest =
            get(QStringLiteral("orders/%1/files/list?limit=100").arg(order), m_admin).object().value("items").toArray();
        QJsonArray oldest;
        // The index is signed on purpose: for an empty list it starts at -1 and the loop is
        // skipped, and after the first element it falls below 0 and ends. An unsigned index would
        // wrap round instead.
        for (qsizetype i = newest.size() - 1; i >= 0; --i)
            oldest.append(newest.at(i));
        return oldest;
    }
    // The text of an order's file, a PDF read back page by page, its words one space apart.
    QString pdfText(qint64 order, qint64 file) const
    {
        QBuffer buffer;
        // setData has to come before open, because QBuffer refuses new data while it is open. The
        // buffer is also declared before the document, so it outlives the document that reads from
        // it.
        buffer.setData(get(QStringLiteral("orders/%1/files/%2/file").arg(order).arg(file), m_admin).body);
        buffer.open(QIODevice::ReadOnly);
        QPdfDocument document;
        document.load(&buffer);
        // A body that is no readable PDF, such as an error reply, gives an empty text. Callers
        // check for that before they look for words, or the absent texts would seem to be rightly
        // absent.
        if (document.status() != QPdfDocument::Status::Ready)
            return {};
        QString text;
        // The line break keeps the last word of one page apart from the first word of the next.
        // simplified() below turns it into a single space, as it does with a wrapped cell:
        // "Wichita,", a break and "KS 67214" read as "Wichita, KS 67214".
        for (int page = 0; page < document.pageCount(); ++page)
            text += document.getAllText(page).text() + u'\n';
        // A cell's text wraps where the layout needs: read as one line of words.
        return text.simplified();
    }
    // A document's text holds every text of `present` and none of `absent`.
    static void readsAs(const QString &text, const QStringList &present, const QStringList &absent)
    {
        // QVERIFY2 returns from this helper only, not from the test that called it. A caller with
        // more steps to run must ask QTest::currentTestFailed() afterwards, as
        // documentsMatchTheRecords does.
        for (const QString &part : present)
            QVERIFY2(text.contains(part), qPrintable(part + QLatin1String(" is missing from:\n") + text));
        for (const QString &part : absent)
            QVERIFY2(!text.contains(part), qPrintable(part + QLatin1String(" should not be in:\n") + text));
    }
    // An order made as the client makes one: ids only, no copied names, three stops
    // in three time zones, a customer charge and a charge the customer is not billed.
    qint64 orderFromScratch() const;
    // Gives the id of the oldest file with exactly this name, since filesOf lists the oldest
    // first, or 0 when the order has none. Tests use 0 as the sign of a missing file, so check the
    // result before building a path from it.
    qint64 fileIdNamed(qint64 order, const QString &name) const
    {
        for (const QJsonValue &file : filesOf(order)) {
            if (file["name"].toString() == name)
                return file["id"].toInteger();
        }
        return 0;
    }

private slots:
    // Qt Test runs the slots in the order they are declared here, initTestCase before the rest,
    // and calls a slot ending in _data to fill the rows of the test it is named after. Moving a
    // test changes which records the earlier ones have already touched.
    void initTestCase();
    void approval_data();
    void approval();
    void headOfAFile();
    void merge();
    void badMerges_data();
    void badMerges();
    void generatedDocuments_data();
    void generatedDocuments();
    void documentsMatchTheRecords_data();
    void documentsMatchTheRecords();
    void documentsPrintThePreferences_data();
    void documentsPrintThePreferences();
    void documentsPrintTheCompanyImages_data();
    void documentsPrintTheCompanyImages();
    void driverContacts_data();
    void driverContacts();
    void messageTemplate_data();
    void messageTemplate();
    void messageTemplateWallClock_data();
    void messageTemplateWallClock();
    void dispatchInfo_data();
    void dispatchInfo();
    void carrierAddressForOrderViewers();
    void fileTypesInTheList();
    void uploadToAVoidOrder_data();
    void uploadToAVoidOrder();
};

void TestServerOrderDocuments::initTestCase()
{
    // A failure in initTestCase makes Qt Test skip the remaining tests, so a server that did not
    // start is reported once, with its own error text, and not as a failure of each request.
    QVERIFY2(m_server.isRunning(), qPrintable(m_server.errorString()));
    m_admin = StandInServer::sessionHeaders(m_server.signIn(QLatin1String(StandInServer::kAdministrator),
                                                            m_server.demoPassword(),
                                                            QLatin1String(StandInServer::kFreightTenant)));
    QVERIFY(!m_admin.isEmpty());
}

// The last column is the state of the file after the request, and approval() approves the file
// before each row. A refused request therefore expects true: the approval has to survive it.
void TestServerOrderDocuments::approval_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QStringList>("rights");   // empty: the administrator
    QTest::addColumn<bool>("otherOrder");      // the file named under another order
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("approved");        // afterwards

    QTest::newRow("reject") << "reject" << QStringList() << false << 200 << false;
    QTest::newRow("approve") << "approve" << QStringList() << false << 200 << true;
    // This user may approve files but not edit orders, and the next row's user has it the other
    // way round. Together they show that approving is a right of its own, which the edit right
    // doesn't include.
    QTest::newRow("approver") << "reject" << QStringList{"orders_view", "orders_file_approve"} << false << 200 << false;
    QTest::newRow("without the approve right") << "reject" << QStringList{"orders_view", "orders_edit"} << false << 403
                                               << true;
    QTest::newRow("file of another order") << "reject" << QStringList() << true << 404 << true;
}

void TestServerOrderDocuments::approval()
{
    QFETCH(QString, action);
    QFETCH(QStringList, rights);
    QFETCH(bool, otherOrder);
    QFETCH(int, status);
    QFETCH(bool, approved);

    const qint64 file = fileIdNamed(2, QStringLiteral("rate-confirmation.pdf"));
    QVERIFY(file > 0);
    // Puts the file into the approved state whatever the row before left behind. Without it the
    // row "without the approve right" would find the file rejected by the row "approver" and fail,
    // though the server had refused correctly.
    QCOMPARE(post(QStringLiteral("orders/2/files/%1/approve").arg(file), {}, m_admin).status, 200);
    const Headers who = rights.isEmpty() ? m_admin : holding(rights);
    // The file belongs to order 2. With otherOrder set the path names order 1 instead, and the
    // server must answer 404 and not act on the file id alone.
    const Reply reply = post(QStringLiteral("orders/%1/files/%2/%3").arg(otherOrder ? 1 : 2).arg(file).arg(action), {}, who);
    QCOMPARE(reply.status, status);
    // The state is read as the administrator and under order 2 even when the request named order
    // 1, so the check sees the file itself and not the caller's view of it.
    QCOMPARE(get(QStringLiteral("orders/2/files/%1").arg(file), m_admin).object().value("approved").toBool(), approved);
}

void TestServerOrderDocuments::headOfAFile()
{
    const qint64 file = fileIdNamed(2, QStringLiteral("bill-of-lading.pdf"));
    QVERIFY(file > 0);
    const QString path = QStringLiteral("orders/2/files/%1/file").arg(file);
    // The GET gives the length that the HEAD reply has to announce. The HEAD must carry no body
    // and still tell the size of the real file, not 0.
    const Reply body = get(path, m_admin);
    const Reply head = m_server.call("HEAD", path, {}, m_admin);
    QCOMPARE(head.status, 200);
    QVERIFY(head.body.isEmpty());
    QCOMPARE(head.header("Content-Length").toLongLong(), qint64(body.body.size()));
    const QByteArray disposition = head.header("Content-Disposition");
    // The name is expected twice: in the extended form, with its character set and percent
    // encoding, and in the plain quoted form for clients that read only that one.
    QVERIFY2(disposition.contains("filename*=UTF-8''bill-of-lading.pdf"), disposition.constData());
    QVERIFY2(disposition.contains("filename=\"bill-of-lading.pdf\""), disposition.constData());
    QCOMPARE(m_server.call("HEAD", QStringLiteral("orders/1/files/%1/file").arg(file), {}, m_admin).status, 404);
}

void TestServerOrderDocuments::merge()
{
    const QJsonArray files = filesOf(2);
    QJsonArray ids;
    // The ids go out as decimal strings here, while badMerges sends numbers. Keep both forms, as
    // between them they cover the two ways a client may write an id.
    for (const char *name : {"rate-confirmation.pdf", "pod.jpg", "bill-of-lading.pdf"})
        ids.append(QString::number(fileIdNamed(2, QString::fromLatin1(name))));
    // fileIdNamed gives 0 for a missing file, which has become the string "0" in this array. The
    // check must look for the string, because a JSON number 0 would never equal it.
    QVERIFY(!ids.contains(QStringLiteral("0")));
    // The name is given with a space and without an ending. The finished file must come back as
    // Load%202.pdf in the header: the space percent-encoded and .pdf added by the server.
    const Reply started = post(QStringLiteral("orders/2/files/merge"), {{"ids", ids}, {"fileName", "Load 2"}}, m_admin);
    // 202 says only that the job was taken on. The merged file comes from jobResult, which is
    // handed this reply's object to follow the job to its end.
    QCOMPARE(started.status, 202);
    const Reply result = m_server.jobResult(started.object(), m_admin);
    QCOMPARE(result.status, 200);
    QCOMPARE(result.header("Content-Type"), QByteArray("application/pdf"));
    QVERIFY2(result.header("Content-Disposition").contains("Load%202.pdf"), result.header("Content-Disposition").constData());
    // A valid PDF of every page: the two one-page PDFs and the photo on its own page.
    QBuffer buffer;
    buffer.setData(result.body);
    buffer.open(QIODevice::ReadOnly);
    QPdfDocument document;
    document.load(&buffer);
    QTRY_COMPARE(document.status(), QPdfDocument::Status::Ready);
    QCOMPARE(document.pageCount(), 3);
}

// The rows follow three kinds of refusal: 400 when the list of ids is missing, empty or not
// numeric, 422 when the ids are well formed but name a file that can't be merged into this order,
// and 404 when the order itself isn't found.
void TestServerOrderDocuments::badMerges_data()
{
    QTest::addColumn<qint64>("order");
    QTest::addColumn<QJsonValue>("ids");     // "<name>": the id of that file of order 2; "third": of order 3
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("message");    // a part of the error text

    QTest::newRow("empty ids") << qint64(2) << QJsonValue(QJsonArray()) << 400 << QStringLiteral("\"ids\"");
    // A null value is no array, so badMerges leaves "ids" out of the body altogether. The row
    // above sends the key with an empty list; both must be refused with a message naming the
    // field.
    QTest::newRow("no ids") << qint64(2) << QJsonValue() << 400 << QStringLiteral("\"ids\"");
    QTest::newRow("non-numeric id") << qint64(2) << QJsonValue(QJsonArray{"x1"}) << 400 << QStringLiteral("x1");
    // The first id is good and the second belongs to order 3. One foreign file must fail the whole
    // request; a merge of just the good file would be wrong.
    QTest::newRow("file of another order") << qint64(2) << QJsonValue(QJsonArray{"pod.jpg", "third"}) << 422
                                           << QStringLiteral("has no file");
    QTest::newRow("a kind that cannot be merged") << qint64(1) << QJsonValue(QJsonArray{"txt"}) << 422
                                                  << QStringLiteral("rate-confirmation.txt");
    QTest::newRow("order of another company") << qint64(999999) << QJsonValue(QJsonArray{"pod.jpg"}) << 404
                                              << QString();
}

void TestServerOrderDocuments::badMerges()
{
    QFETCH(qint64, order);
    QFETCH(QJsonValue, ids);
    QFETCH(int, status);
    QFETCH(QString, message);

    QJsonObject body{{"fileName", "bad"}};
    // Real ids are known only at run time, so the words from the table are exchanged here. "third"
    // and "txt" become the oldest file of orders 3 and 1, which must have one, a word with a dot
    // becomes the id of that file of order 2, and the rest goes out as it stands: "x1" has no dot
    // and reaches the server unchanged.
    if (ids.isArray()) {
        QJsonArray named;
        for (const QJsonValue &id : ids.toArray()) {
            const QString text = id.toString();
            if (text == QLatin1String("third"))
                named.append(filesOf(3).first()["id"].toInteger());
            else if (text == QLatin1String("txt"))
                named.append(filesOf(1).first()["id"].toInteger());
            else if (text.contains(u'.'))
                named.append(fileIdNamed(2, text));
            else
                named.append(id);
        }
        body.insert("ids", named);
    }
    const Reply reply = post(QStringLiteral("orders/%1/files/merge").arg(order), body, m_admin);
    QCOMPARE(reply.status, status);
    QVERIFY2(reply.object().value("message").toString().contains(message), reply.body.constData());
}

// The two refused rows mirror each other. The user with the invoice right but no edit right may
// not make a rate confirmation, and the one with the edit right but no invoice right may not make
// an invoice, so neither right stands in for the other.
void TestServerOrderDocuments::generatedDocuments_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QStringList>("rights");
    QTest::addColumn<int>("status");

    QTest::newRow("rate confirmation") << "rc-generate" << "RC" << QStringList() << 200;
    QTest::newRow("bill of lading") << "bol-generate" << "BOL" << QStringList() << 200;
    QTest::newRow("invoice") << "invoice-generate" << "Invoice" << QStringList() << 200;
    QTest::newRow("rate confirmation needs the edit right")
        << "rc-generate" << "" << QStringList{"orders_view", "orders_invoice"} << 403;
    QTest::newRow("invoice needs the invoice right") << "invoice-generate" << "" << QStringList{"orders_view", "orders_edit"}
                                                     << 403;
}

void TestServerOrderDocuments::generatedDocuments()
{
    QFETCH(QString, action);
    QFETCH(QString, type);
    QFETCH(QStringList, rights);
    QFETCH(int, status);

    // Record text reaches the document as text, never as markup.
    QCOMPARE(m_server.call("PUT", QStringLiteral("orders/4"),
                           QJsonDocument(QJsonObject{{"commodity", "<img src=x>&co"}}).toJson(),
                           m_admin + Headers{{"Content-Type", "application/json"}}).status,
             200);
    // Both marks are taken after the change to the commodity, so the count and the log below cover
    // only the making of the document.
    const qsizetype before = filesOf(4).size();
    const qsizetype logged = m_server.log().size();
    const Reply reply = post(QStringLiteral("orders/4/%1").arg(action), {}, rights.isEmpty() ? m_admin : holding(rights));
    QCOMPARE(reply.status, status);
    // Making the document is quiet.
    const QString log = m_server.log().mid(logged);
    // Qt logs a warning beginning with this text when arg() finds no place marker left to fill.
    // Seeing it means a template and its arguments no longer agree in number, even if the PDF
    // still looks right.
    QVERIFY2(!log.contains(QLatin1String("QString::arg")), qPrintable(log));
    const QJsonArray after = filesOf(4);
    // A success adds exactly one file and a refusal adds none. For the invoice row this holds
    // because order 4 has no invoice before it; with one in place, the new one would replace it
    // and the count would stay the same.
    QCOMPARE(after.size(), before + (status == 200 ? 1 : 0));
    if (status != 200)
        return;
    // filesOf puts the newest file at the end, so the last entry is the one just made.
    const QJsonObject file = after.last().toObject();
    QCOMPARE(file.value("type").toString(), type);
    QVERIFY(file.value("name").toString().endsWith(QLatin1String(".pdf")));
    const Reply content = get(QStringLiteral("orders/4/files/%1/file").arg(file.value("id").toInteger()), m_admin);
    QBuffer buffer;
    buffer.setData(content.body);
    buffer.open(QIODevice::ReadOnly);
    QPdfDocument document;
    document.load(&buffer);
    // Compares again and again for a few seconds until the document is ready. Reading the page
    // count or the text before then would give nothing.
    QTRY_COMPARE(document.status(), QPdfDocument::Status::Ready);
    QCOMPARE(document.pageCount(), 1);
    const QString text = document.getAllText(0).text();
    // Looks for the commodity letter for letter. Had it been taken as markup, the tag would have
    // become an image or vanished, and this text would be missing from the page.
    QVERIFY2(text.contains(QLatin1String("<img src=x>&co")), qPrintable(text));

    // The order has one invoice: one made again (an update, the accounting export) takes its place.
    if (type != QLatin1String("Invoice"))
        return;
    // Makes the invoice twice more, the second time under a number of its own. Three invoices made
    // in a row must leave a single file, named after the last number, and the order's total count
    // as it was after the first.
    QCOMPARE(post(QStringLiteral("orders/4/%1").arg(action), {}, m_admin).status, 200);
    QCOMPARE(post(QStringLiteral("orders/4/%1").arg(action), {{"invoiceNumber", "INV-T4"}}, m_admin).status, 200);
    QStringList invoices;
    for (const QJsonValue &row : filesOf(4)) {
        if (row.toObject().value("type").toString() == type)
            invoices.append(row.toObject().value("name").toString());
    }
    QCOMPARE(invoices, QStringList{QStringLiteral("Invoice INV-T4.pdf")});
    QCOMPARE(filesOf(4).size(), after.size());
}

// The order is made on the first call and kept in a static, so the rows that use it share one
// record. The id is stored only after the stops and charges have gone in: on any failure the
// result is 0, which callers must check, and the next call starts over with a new order.
qint64 TestServerOrderDocuments::orderFromScratch() const
{
    static qint64 made = 0;
    if (made)
        return made;
    const Reply order = post(QStringLiteral("orders"),
                             {{"status", "Unassigned"}, {"billCustomerId", 3}, {"pickupLocationId", 6}, {"deliveryLocationId", 10},
                              {"loadNumber", "LN-THREE-ZONES"}, {"rate", 1000}, {"payUnit", 700},
                              {"pickupNumber", "PX-1"}, {"deliveryNumber", "DX-3"},
                              {"carrierDriver", "Rosa Diaz"}, {"carrierTruck", "RZ-9"},
                              {"shipperDateFrom", "2027-01-05T14:00:00Z"}, {"consigneeDateFrom", "2027-01-07T18:00:00Z"}},
                             m_admin);
    if (order.status != 200)
        return 0;
    const qint64 id = order.object().value("id").toInteger();
    // Atlanta (Eastern), Denver (Mountain), Phoenix (Mountain, no daylight saving).
    const QList<QJsonObject> stops{
        {{"type", "Pickup"}, {"locationId", 6}, {"scheduledDateFrom", "2027-01-05T14:00:00Z"},
         {"scheduledDateTo", "2027-01-05T16:00:00Z"}, {"priority", 1}},
        {{"type", "Delivery"}, {"locationId", 5}, {"scheduledDateFrom", "2027-01-06T20:00:00Z"}, {"priority", 2},
         {"stopNumber", "ST-2"}, {"comments", "Call ahead"}},
        {{"type", "Delivery"}, {"locationId", 10}, {"scheduledDateFrom", "2027-01-07T18:00:00Z"}, {"priority", 3}},
    };
    // The order of the list is the order of the route and agrees with the priorities 1, 2 and 3.
    // documentsMatchTheRecords expects the streets in the document to follow the same sequence.
    for (const QJsonObject &stop : stops) {
        if (post(QStringLiteral("orders/%1/stops").arg(id), stop, m_admin).status != 200)
            return 0;
    }
    // Two hours at 75 make 150.00, which is billed to the customer. The lumper's 60 is marked as
    // not billed, so the invoice must come to 1000 + 150 = 1150 and neither 60.00 nor 1210.00 may
    // appear on it.
    const QList<QJsonObject> charges{
        {{"type", "Detention"}, {"quantity", 2}, {"rate", 75}, {"comments", "Waited 3 h"}},
        {{"type", "Lumper"}, {"rate", 60}, {"customerCharge", false}},
    };
    for (const QJsonObject &charge : charges) {
        if (post(QStringLiteral("orders/%1/charges").arg(id), charge, m_admin).status != 200)
            return 0;
    }
    made = id;
    return made;
}

void TestServerOrderDocuments::documentsMatchTheRecords_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<qint64>("order");          // 0: the order made from scratch
    QTest::addColumn<qint64>("approveBid");     // a bid approved first, 0 for none
    QTest::addColumn<QStringList>("present");
    QTest::addColumn<QStringList>("absent");
    QTest::addColumn<bool>("everyStop");        // every stop's street and wall clock, in route order

    // What the carrier is paid, never the customer's rate.
    QTest::newRow("rate confirmation after an approved bid")
        << "rc-generate" << qint64(11) << qint64(10)
        << QStringList{"Rate", "$1,280.50", "Coastal Haulers Inc", "Keystone Auto Parts", "3900 Produce Rd",
                       "Louisville, KY 40218", "2400 N Mayfair Rd", "PU3310", "DL8810", "EST", "CST"}
        << QStringList{"$1,810.00", "$1,960.00"} << true;
    // Order 59 carries two amounts: the carrier's pay of $785.00, which must be printed, and
    // $1,090.00, which must not. A document that took the wrong field would fail on both lists.
    QTest::newRow("rate confirmation of a carrier's load")
        << "rc-generate" << qint64(59) << qint64(0)
        << QStringList{"$785.00", "Coastal Haulers Inc", "Luis Ortega", "C758", "1300 E 21st St N",
                       "Wichita, KS 67214", "4400 W Buckeye Rd", "PU3358", "DL8858", "Dock doors 4-9", "CST", "MST"}
        << QStringList{"$1,090.00"} << true;
    // The times are stored in UTC and printed at the place. In January, 14:00Z and 16:00Z in
    // Atlanta are 09:00 and 11:00 EST, 20:00Z in Denver is 13:00 MST and 18:00Z in Phoenix is
    // 11:00 MST. The UTC hours stand in the absent list, so a time printed without conversion is
    // caught, as is the customer's rate of $1,000.00.
    QTest::newRow("rate confirmation of an order made from scratch")
        << "rc-generate" << qint64(0) << qint64(0)
        << QStringList{"$700.00", "Cardinal Health Supply", "Rosa Diaz", "RZ-9", "2250 Fulton Industrial Blvd",
                       "Atlanta, GA", "4500 Brighton Blvd", "Denver, CO", "4400 W Buckeye Rd", "Phoenix, AZ",
                       "01/05/2027 09:00", "11:00 EST", "01/06/2027 13:00 MST", "01/07/2027 11:00 MST", "PX-1", "ST-2",
                       "DX-3", "Call ahead"}
        << QStringList{"$1,000.00", "14:00", "20:00", "18:00"} << true;
    // The single "$" in the absent list bars any amount of money, whether the customer's rate or
    // the carrier's pay, from the bill of lading.
    QTest::newRow("bill of lading")
        << "bol-generate" << qint64(59) << qint64(0)
        << QStringList{"Bill of Lading", "BOL72058", "Great Plains Fertilizer", "1300 E 21st St N", "Wichita, KS 67214",
                       "Desert Sun Beverages", "4400 W Buckeye Rd", "Phoenix, AZ", "Dairy", "22,838", "Coastal Haulers Inc"}
        << QStringList{"$"} << true;
    // The rate, each charge billed to the customer and the total the books get.
    QTest::newRow("invoice with an accessorial")
        << "invoice-generate" << qint64(12) << qint64(0)
        << QStringList{"Liberty Dairy Farms", "$2,060.00", "Accessorial fees", "$225.00", "Total", "$2,285.00"}
        << QStringList{"$1,483.00"} << false;
    // The extra charge is added to the rate: 1,936.00 + 250.00 = 2,186.00. The row above adds up
    // the same way, 2,060.00 + 225.00 = 2,285.00.
    QTest::newRow("invoice of a TONU")
        << "invoice-generate" << qint64(15) << qint64(0)
        << QStringList{"Invoice INV-24014", "Cardinal Health Supply", "$1,936.00", "TONU", "Truck ordered, not used",
                       "$250.00", "$2,186.00"}
        << QStringList{} << false;
    // Prints the detention with its unit price of $75.00, its amount of $150.00 and the total of
    // $1,150.00. Absent are the unbilled lumper, the carrier's pay of $700.00 and $1,210.00, the
    // total that would result if the lumper were counted.
    QTest::newRow("invoice of an order made from scratch")
        << "invoice-generate" << qint64(0) << qint64(0)
        << QStringList{"Cardinal Health Supply", "2250 Fulton Industrial Blvd", "$1,000.00", "Detention",
                       "Waited 3 h", "$75.00", "$150.00", "$1,150.00"}
        << QStringList{"Lumper", "$60.00", "$700.00", "$1,210.00"} << false;
}

void TestServerOrderDocuments::documentsMatchTheRecords()
{
    QFETCH(QString, action);
    QFETCH(qint64, order);
    QFETCH(qint64, approveBid);
    QFETCH(QStringList, present);
    QFETCH(QStringList, absent);
    QFETCH(bool, everyStop);

    if (!order)
        order = orderFromScratch();
    QVERIFY(order > 0);
    // 409 is accepted beside 200 so that the row also works when the bid has been decided before.
    // What matters is the document that follows, which must show the carrier's pay.
    if (approveBid) {
        const Reply approved = post(QStringLiteral("orders/%1/bids/%2/approve").arg(order).arg(approveBid), {}, m_admin);
        QVERIFY2(approved.status == 200 || approved.status == 409, approved.body.constData());
    }
    const Reply reply = post(QStringLiteral("orders/%1/%2").arg(order).arg(action), {}, m_admin);
    QCOMPARE(reply.status, 200);
    const QString text = pdfText(order, reply.object().value("id").toInteger());
    QVERIFY(!text.isEmpty());
    readsAs(text, present, absent);
    // Needed because a failed check inside readsAs does not leave this function. Without it the
    // stops would be checked on a text already known to be wrong.
    if (QTest::currentTestFailed())
        return;
    if (!everyStop)
        return;

    // Each stop in route order, at the wall clock of its place.
    static const QHash<int, QByteArray> zones{{5, "America/New_York"}, {6, "America/Chicago"},
                                              {7, "America/Denver"}, {8, "America/Los_Angeles"}};
    // The search for each street starts just behind the one before. A street that is missing gives
    // -1, and one that stands earlier than its turn isn't found from here on, so both fail; two
    // stops at one address need the address twice.
    qsizetype from = 0;
    for (const QJsonValue &stop : get(QStringLiteral("orders/%1/stops/list?limit=100").arg(order), m_admin)
                                      .object().value("items").toArray()) {
        const QJsonObject place =
            get(QStringLiteral("locations/%1").arg(stop["locationId"].toInteger()), m_admin).object();
        const QString street = place.value("address").toString();
        const qsizetype at = text.indexOf(street, from);
        QVERIFY2(at >= from, qPrintable(street + QLatin1String(" is missing or out of order in:\n") + text));
        from = at + street.size();
        // Only the rate confirmation is held to the clock times. The bill of lading is done once
        // its streets are found in order.
        if (action != QLatin1String("rc-generate"))
            continue;
        const QDateTime moment = QDateTime::fromString(stop["scheduledDateFrom"].toString(), Qt::ISODate);
        // The place stores its zone as a number, and the table above knows just four of them. A
        // test order with a stop in another zone needs an entry there first.
        const QTimeZone zone(zones.value(place.value("timeZone").toInt()));
        QVERIFY(zone.isValid());
        // For example, 2027-01-06T20:00:00Z in America/Denver reads 01/06/2027 13:00. The format
        // has to match the documents' own, month first and a 24-hour clock.
        const QString wallClock = moment.toTimeZone(zone).toString(QStringLiteral("MM/dd/yyyy hh:mm"));
        QVERIFY2(text.contains(wallClock), qPrintable(wallClock + QLatin1String(" is missing from:\n") + text));
    }
}

// What the preferences give each document, read back: the rate confirmation the
// RC/BOL tab's mailing address, contacts, instructions and agreement; the bill of
// lading its invoicing company's mailing address, else the company's profile; the
// invoice the notice of its billing method when the company prints one.
void TestServerOrderDocuments::documentsPrintThePreferences_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<qint64>("order");        // 0: the order made from scratch
    QTest::addColumn<QString>("billingType");  // set on the order first when not empty
    QTest::addColumn<QStringList>("preferences"); // "name=value"; "@name=value" for the order's invoicing company
    QTest::addColumn<QStringList>("present");
    QTest::addColumn<QStringList>("absent");

    // The row sets only the name and the e-mail. The address, phone, instructions and agreement it
    // expects must already be in the demo company's preferences, so changing that data breaks this
    // row.
    QTest::newRow("rate confirmation") << "rc-generate" << qint64(11) << QString()
        << QStringList{"RCCompanyName=Harbor Dispatch Desk", "RCEmail=rc@northwind-freight.example"}
        << QStringList{"Harbor Dispatch Desk", "1200 Harbor Drive, CHICAGO, IL 60607", "Phone: +13125550140",
                       "Email: rc@northwind-freight.example", "Instructions",
                       "Call dispatch 30 minutes before arrival", "Agreement", "carrier agreement on file"}
        << QStringList{};
    QTest::newRow("rate confirmation keeps typed text as text") << "rc-generate" << qint64(11) << QString()
        << QStringList{"RCInstructions=Gate <b>7</b> & dock 2"}
        << QStringList{"Gate <b>7</b> & dock 2"} << QStringList{};
    QTest::newRow("bill of lading with the company's mailing address") << "bol-generate" << qint64(59) << QString()
        << QStringList{"@BolMailingAddress=77 Dock Row", "@BolMailingCity=GARY", "@BolMailingState=IN",
                       "@BolMailingZip=46402", "@BolPhoneNumber=+12195550100"}
        << QStringList{"77 Dock Row, GARY, IN 46402", "Phone: +12195550100"} << QStringList{"$"};
    // Clears the four address fields and expects the company's profile in their place. The word
    // <profile> is a marker, which the test exchanges for the profile's name, address and city.
    QTest::newRow("bill of lading without one") << "bol-generate" << qint64(59) << QString()
        << QStringList{"@BolMailingAddress=", "@BolMailingCity=", "@BolMailingState=", "@BolMailingZip="}
        << QStringList{"<profile>"} << QStringList{};
    // Both notices are filled in and switched on, so only the order's billing method can decide
    // between them. The row "invoice with the direct notice" uses the same four values with the
    // other method and expects the opposite.
    QTest::newRow("invoice with the factoring notice") << "invoice-generate" << qint64(12) << "Factoring"
        << QStringList{"@InvoiceNoticeForFactoring=1", "@InvoiceCompanyNotice=Assigned to Summit Factoring",
                       "@InvoiceNoticeForDirect=1", "@InvoiceDirectNotice=Pay us directly"}
        << QStringList{"Assigned to Summit Factoring"} << QStringList{"Pay us directly"};
    // The notice text is still stored but its switch is 0. The text alone must not be enough to
    // get it printed.
    QTest::newRow("invoice with the notice off") << "invoice-generate" << qint64(12) << "Factoring"
        << QStringList{"@InvoiceNoticeForFactoring=0", "@InvoiceCompanyNotice=Assigned to Summit Factoring"}
        << QStringList{} << QStringList{"Assigned to Summit Factoring"};
    QTest::newRow("invoice with the direct notice") << "invoice-generate" << qint64(12) << "Direct"
        << QStringList{"@InvoiceNoticeForFactoring=1", "@InvoiceCompanyNotice=Assigned to Summit Factoring",
                       "@InvoiceNoticeForDirect=1", "@InvoiceDirectNotice=Pay us directly"}
        << QStringList{"Pay us directly"} << QStringList{"Assigned to Summit Factoring"};
}

void TestServerOrderDocuments::documentsPrintThePreferences()
{
    QFETCH(QString, action);
    QFETCH(qint64, order);
    QFETCH(QString, billingType);
    QFETCH(QStringList, preferences);
    QFETCH(QStringList, present);
    QFETCH(QStringList, absent);

    if (!order)
        order = orderFromScratch();
    QVERIFY(order > 0);
    const Headers json = m_admin + Headers{{"Content-Type", "application/json"}};
    // Sets the billing method on the order itself, and unlike the preferences it isn't put back.
    // Rows that depend on the method must therefore name it.
    if (!billingType.isEmpty())
        QCOMPARE(m_server.call("PUT", QStringLiteral("orders/%1").arg(order),
                               QJsonDocument(QJsonObject{{"billingType", billingType}}).toJson(), json).status, 200);
    const QJsonObject record = get(QStringLiteral("orders/%1").arg(order), m_admin).object();
    const qint64 company = record.value("invoicingCompanyId").toInteger();
    QVERIFY(company > 0);
    // The values as they were, put back afterwards.
    QHash<QString, QString> stored;
    // The stored preferences come with the reply to a sign-in, so a new one is made to read them
    // as they are now. The key joins name and company, as in "RCEmail/0", because one name can
    // have a value for the whole tenant and another for a company.
    for (const QJsonValue &entry : m_server.signIn(QLatin1String(StandInServer::kAdministrator), m_server.demoPassword(),
                                                   QLatin1String(StandInServer::kFreightTenant))["config"].toArray())
        stored.insert(entry["name"].toString() + u'/' + QString::number(entry["companyId"].toInteger()), entry["value"].toString());
    QList<std::tuple<QString, qint64, QString>> before;
    // "@BolMailingZip=46402" becomes the name BolMailingZip, the value 46402 and the order's
    // invoicing company; without the @ the company is 0. The value is everything after the first
    // =, so it may contain further ones. The old value is noted before the new one is set, and
    // counts as empty if none was stored.
    for (const QString &preference : std::as_const(preferences)) {
        const qint64 of = preference.startsWith(u'@') ? company : 0;
        const QString name = preference.section(u'=', 0, 0).remove(u'@');
        before.append({name, of, stored.value(name + u'/' + QString::number(of))});
        QVERIFY(m_server.setPreference(m_admin, name, preference.section(u'=', 1), of));
    }
    // Runs at each way out from here on, including the early returns hidden in QVERIFY and
    // QCOMPARE. Without it a failed row would leave its preferences behind for the next.
    const auto back = qScopeGuard([&] {
        for (const auto &[name, of, value] : std::as_const(before))
            m_server.setPreference(m_admin, name, value, of);
    });
    // The profile is read only now because the company's id comes from the order. Its address must
    // not be empty: an empty text is found in any document, and the check would prove nothing.
    if (present.contains(u"<profile>")) {
        const QJsonObject profile = get(QStringLiteral("companies/%1").arg(company), m_admin).object();
        present = {profile["name"].toString(), profile["address"].toString(), profile["city"].toString()};
        QVERIFY(!present.at(1).isEmpty());
    }
    const Reply reply = post(QStringLiteral("orders/%1/%2").arg(order).arg(action), {}, m_admin);
    QCOMPARE(reply.status, 200);
    const QString text = pdfText(order, reply.object().value("id").toInteger());
    QVERIFY(!text.isEmpty());
    readsAs(text, present, absent);
}

// The images of the order's invoicing company: its logo on the rate confirmation,
// the bill of lading and the invoice, the notice image of the order's billing method
// at the top of the invoice. Each image is one colour; the first page, drawn, shows
// the colours of the images printed and no other.
void TestServerOrderDocuments::documentsPrintTheCompanyImages_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("billingType");
    QTest::addColumn<bool>("withImages");      // false: a company that keeps none
    QTest::addColumn<QStringList>("printed");  // of "company-logo", "invoice-logo", "direct-invoice-logo"
    QTest::newRow("rate confirmation") << "rc-generate" << "Factoring" << true << QStringList{"company-logo"};
    QTest::newRow("bill of lading") << "bol-generate" << "Direct" << true << QStringList{"company-logo"};
    QTest::newRow("factoring invoice") << "invoice-generate" << "Factoring" << true
                                       << QStringList{"company-logo", "invoice-logo"};
    QTest::newRow("direct invoice") << "invoice-generate" << "Direct" << true
                                    << QStringList{"company-logo", "direct-invoice-logo"};
    QTest::newRow("a company without images") << "invoice-generate" << "Direct" << false << QStringList{};
}

void TestServerOrderDocuments::documentsPrintTheCompanyImages()
{
    QFETCH(QString, action);
    QFETCH(QString, billingType);
    QFETCH(bool, withImages);
    QFETCH(QStringList, printed);
    // The colours lie far enough apart that no pixel can match two of them. Each pair differs by
    // at least 100 in one channel, while the comparison below allows less than 16 in any.
    const QHash<QString, QColor> colours{{"company-logo", QColor(200, 30, 30)},
                                         {"invoice-logo", QColor(30, 160, 60)},
                                         {"direct-invoice-logo", QColor(40, 60, 200)}};
    // One company with images and one without, each made by the first row that needs it and then
    // reused. The name below is a reference, so the new id is stored in the array and outlasts the
    // row.
    static qint64 companies[2] = {0, 0};
    qint64 &company = companies[withImages ? 1 : 0];
    if (!company) {
        company = post("companies", {{"name", withImages ? "Pictured Freight" : "Plain Freight"}}, m_admin).object()["id"].toInteger();
        QVERIFY(company > 0);
        // The loop's condition includes withImages, so the plain company gets no upload. PNG keeps
        // colours exactly, which the comparison of pixels relies on.
        for (auto it = colours.cbegin(); withImages && it != colours.cend(); ++it) {
            QImage image(80, 40, QImage::Format_RGB32);
            image.fill(it.value());
            QByteArray png;
            QBuffer buffer(&png);
            buffer.open(QIODevice::WriteOnly);
            QVERIFY(image.save(&buffer, "PNG"));
            // The boundary is "img": each part opens with --img and the body ends with --img--.
            // The Content-Type header below has to name the same boundary, and the line breaks
            // must be CRLF, or the form can't be taken apart.
            const QByteArray body = "--img\r\nContent-Disposition: form-data; name=\"file\"; filename=\"" + it.key().toUtf8()
                                    + ".png\"\r\nContent-Type: image/png\r\n\r\n" + png + "\r\n--img--\r\n";
            QCOMPARE(m_server.call("POST", QStringLiteral("companies/%1/config-files/%2").arg(company).arg(it.key()), body,
                                   m_admin + Headers{{"Content-Type", "multipart/form-data; boundary=img"}}).status, 200);
        }
    }
    // A new order for each row, tied to the company under test. Its billing method decides which
    // notice image the invoice should carry.
    const qint64 order = post("orders", {{"status", "Delivered"}, {"invoicingCompanyId", company}, {"billCustomerId", 3},
                                         {"billingType", billingType}, {"invoiceNumber", "INV-PIC"}, {"rate", 900},
                                         {"payUnit", 600}}, m_admin).object()["id"].toInteger();
    QVERIFY(order > 0);
    const Reply reply = post(QStringLiteral("orders/%1/%2").arg(order).arg(action), {}, m_admin);
    QCOMPARE(reply.status, 200);
    QBuffer buffer;
    buffer.setData(get(QStringLiteral("orders/%1/files/%2/file").arg(order).arg(reply.object()["id"].toInteger()), m_admin).body);
    buffer.open(QIODevice::ReadOnly);
    QPdfDocument document;
    document.load(&buffer);
    QCOMPARE(document.status(), QPdfDocument::Status::Ready);
    // The page is drawn at one fixed size in each row, so the pixel counts below can be held
    // against one threshold.
    const QImage page = document.render(0, QSize(612, 792));
    QVERIFY(!page.isNull());
    for (auto it = colours.cbegin(); it != colours.cend(); ++it) {
        int found = 0;
        for (int y = 0; y < page.height(); ++y) {
            for (int x = 0; x < page.width(); ++x) {
                const QColor pixel = page.pixelColor(x, y);
                // The comparison yields a bool that adds 0 or 1 to the count. The small tolerance
                // in each channel takes in shades shifted slightly by the drawing, as at a scaled
                // image's edges.
                found += qAbs(pixel.red() - it.value().red()) < 16 && qAbs(pixel.green() - it.value().green()) < 16
                         && qAbs(pixel.blue() - it.value().blue()) < 16;
            }
        }
        // Works in both directions: a listed image must cover more than 100 pixels, and one not
        // listed must stay at or below that. A few stray pixels of a similar shade therefore don't
        // count as an image.
        QVERIFY2((found > 100) == printed.contains(it.key()), qPrintable(it.key() + u' ' + QString::number(found)));
    }
}

// The markers stand for ids found at run time: %1 the driver of order 2, %2 its co-driver and %3 a
// driver of the logistics tenant. A foreign id is no error but gives an empty list, whereas one
// malformed id fails the request even beside a good one.
void TestServerOrderDocuments::driverContacts_data()
{
    QTest::addColumn<QString>("query");
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("rows");

    QTest::newRow("driver and co-driver") << "ids=%1&ids=%2" << 200 << 2;
    QTest::newRow("another company's driver") << "ids=%3" << 200 << 0;
    QTest::newRow("non-numeric id") << "ids=%1&ids=abc" << 400 << 0;
    QTest::newRow("empty id") << "ids=" << 400 << 0;
}

void TestServerOrderDocuments::driverContacts()
{
    QFETCH(QString, query);
    QFETCH(int, status);
    QFETCH(int, rows);

    const QJsonObject order = get(QStringLiteral("orders/2"), m_admin).object();
    const qint64 driver = order.value("driverId").toInteger();
    const qint64 coDriver = order.value("coDriverId").toInteger();
    QVERIFY(driver > 0 && coDriver > 0);
    // A second session in the other tenant, used only to find a driver id that exists there. An
    // invented id would not show that the tenants are kept apart.
    const Headers logistics = StandInServer::sessionHeaders(m_server.signIn(QLatin1String(StandInServer::kAdministrator),
                                                                            m_server.demoPassword(),
                                                                            QLatin1String(StandInServer::kLogisticsTenant)));
    const qint64 foreign = get(QStringLiteral("drivers/list?limit=1"), logistics).object()["items"][0]["id"].toInteger();
    QVERIFY(foreign > 0);
    // An orders viewer without the drivers' pages reads the order's drivers' contacts.
    QString items = query;
    // Plain replacement and not arg(), because arg() fills the lowest marker present. In "ids=%3"
    // the first call would put the order's own driver where the foreign one belongs.
    items.replace(QLatin1String("%1"), QString::number(driver))
        .replace(QLatin1String("%2"), QString::number(coDriver))
        .replace(QLatin1String("%3"), QString::number(foreign));
    const Reply reply = get(QStringLiteral("drivers/short-list?") + items,
                            holding({"orders_view"}));
    QCOMPARE(reply.status, status);
    if (status != 200)
        return;
    const QJsonArray list = reply.json().array();
    QCOMPARE(list.size(), rows);
    if (rows == 0)
        return;
    // The rows must come back with the driver first and the co-driver second, and the checks on
    // pay below rely on these positions.
    QCOMPARE(list.at(0)["id"].toInteger(), driver);
    QCOMPARE(list.at(1)["id"].toInteger(), coDriver);
    for (const QJsonValue &row : list) {
        for (const char *key : {"name", "email", "phoneNumber"})
            QVERIFY2(!row[QLatin1String(key)].toString().isEmpty(), key);
    }
    // The demo co-driver sees no pay; the driver does.
    QCOMPARE(list.at(0)["sendPayUnit"].toBool(), true);
    QCOMPARE(list.at(1)["sendPayUnit"].toBool(), false);
}

// A request without the flag must act like "false": the pay is written into the message only when
// it is asked for.
void TestServerOrderDocuments::messageTemplate_data()
{
    QTest::addColumn<QString>("flag");
    QTest::addColumn<bool>("pay");

    QTest::newRow("with the pay") << "true" << true;
    QTest::newRow("without the pay") << "false" << false;
    QTest::newRow("no flag") << "" << false;
}

void TestServerOrderDocuments::messageTemplate()
{
    QFETCH(QString, flag);
    QFETCH(bool, pay);

    const QJsonObject order = get(QStringLiteral("orders/2"), m_admin).object();
    const Reply reply = get(QStringLiteral("orders/2/message-template") + (flag.isEmpty() ? QString() : QStringLiteral("?sendPayUnit=") + flag),
                            m_admin);
    QCOMPARE(reply.status, 200);
    const QString message = reply.json().array().first()["message"].toString();
    QVERIFY2(message.contains(order.value("loadNumber").toString()), qPrintable(message));
    QVERIFY2(message.contains(order.value("pickupName").toString()), qPrintable(message));
    // The message is plain text for a driver, so any angle bracket would mean that markup has
    // slipped in.
    QVERIFY2(!message.contains(u'<'), qPrintable(message));
    // Compares instead of just searching, so a row without the pay fails if the amount appears
    // after all.
    QCOMPARE(message.contains(QLatin1String("Pay: $")), pay);
    QCOMPARE(get(QStringLiteral("orders/999999/message-template"), m_admin).status, 404);
}

void TestServerOrderDocuments::messageTemplateWallClock_data()
{
    QTest::addColumn<qint64>("order");
    QTest::addColumn<QString>("zone");

    QTest::newRow("order 58, a Central place") << qint64(58) << "America/Chicago";
    QTest::newRow("order 43, a Central place") << qint64(43) << "America/Chicago";
    QTest::newRow("order 11, an Eastern place") << qint64(11) << "America/New_York";
}

// The message a driver gets states his pickup at the place's own clock, as the order's page shows it.
void TestServerOrderDocuments::messageTemplateWallClock()
{
    QFETCH(qint64, order);
    QFETCH(QString, zone);

    const QString path = QStringLiteral("orders/%1").arg(order);
    const QDateTime pickup =
        QDateTime::fromString(get(path, m_admin).object().value("shipperDateFrom").toString(), Qt::ISODate);
    QVERIFY(pickup.isValid());
    const Reply reply = get(path + QStringLiteral("/message-template?sendPayUnit=false"), m_admin);
    QCOMPARE(reply.status, 200);
    const QString message = reply.json().array().first()["message"].toString();
    // Converts the stored UTC time with the zone the row expects for the pickup place; 14:00Z in
    // January would read 08:00 in Chicago.
    const QString wallClock = pickup.toTimeZone(QTimeZone(zone.toLatin1())).toString(u"MM/dd/yyyy hh:mm");
    QVERIFY2(message.contains(wallClock), qPrintable(wallClock + QStringLiteral(" in ") + message));
    // The same moment in UTC must not appear. Both zones used here lie behind UTC all year, so the
    // two texts can never be equal and the check can't contradict the one above.
    QVERIFY2(!message.contains(pickup.toUTC().toString(u"MM/dd/yyyy hh:mm")), qPrintable(message));
}

// Orders 8 and 22 share a truck. Only the later one has a previous order; 0 stands for none, both
// for the first order of a truck and for an order without one.
void TestServerOrderDocuments::dispatchInfo_data()
{
    QTest::addColumn<qint64>("order");
    QTest::addColumn<qint64>("previous");

    QTest::newRow("the later of the truck's two orders") << qint64(22) << qint64(8);
    QTest::newRow("the earlier one") << qint64(8) << qint64(0);
    QTest::newRow("unassigned order") << qint64(1) << qint64(0);
}

void TestServerOrderDocuments::dispatchInfo()
{
    QFETCH(qint64, order);
    QFETCH(qint64, previous);

    const QJsonObject record = get(QStringLiteral("orders/%1").arg(order), m_admin).object();
    const Reply reply = get(QStringLiteral("orders/%1/stops/dispatch-info").arg(order), m_admin);
    QCOMPARE(reply.status, 200);
    const QJsonObject row = reply.json().array().first().toObject();
    QCOMPARE(row.value("previousOrderId").toInteger(), previous);
    QCOMPARE(row.value("previousOrderCarrierId").toInteger(), 0);
    // The driver is compared with the order's own record and not with a fixed id. For an order
    // without a driver both sides read as 0.
    QCOMPARE(row.value("driverId").toInteger(), record.value("driverId").toInteger());
    QCOMPARE(row.value("hazMatType").toString(), QStringLiteral("None"));
    // Only the presence of these keys is checked, so a null value passes. A client can rely on
    // finding them even when there is nothing to tell.
    for (const char *key : {"previousHazMatType", "coDriverId", "carrierId", "carrierDriver", "carrierDriverPhone"})
        QVERIFY2(row.contains(QLatin1String(key)), key);
}

// The order's carrier is written to by those who may view orders: its look-up by
// id answers its name and address.
void TestServerOrderDocuments::carrierAddressForOrderViewers()
{
    const QJsonObject carrier = get(QStringLiteral("carriers/1"), m_admin).object();
    QVERIFY(!carrier.value("email").toString().isEmpty());
    // The filter is JSON and goes into the address, so its braces, quotes and colons must be
    // percent-encoded. The id is written as a string in it.
    const QString search = QString::fromLatin1(QUrl::toPercentEncoding(QStringLiteral(R"({"id":{"$eq":"1"}})")));
    const Headers viewer = holding({"orders_view"});
    const Reply reply = get(QStringLiteral("carriers?fields=name,email&search=") + search, viewer);
    QCOMPARE(reply.status, 200);
    const QJsonArray items = reply.json().array();
    QCOMPARE(items.size(), 1);
    QCOMPARE(items.first()["email"].toString(), carrier.value("email").toString());
    QCOMPARE(items.first()["name"].toString(), carrier.value("name").toString());
    // Nothing more of the carrier than its names.
    QCOMPARE(get(QStringLiteral("carriers?fields=name,mcNumber&search=") + search, viewer).status, 403);
    // The same two fields are refused to a user who may view trucks but not orders, so it is the
    // orders right that opens this look-up.
    QCOMPARE(get(QStringLiteral("carriers?fields=name,email&search=") + search, holding({"trucks_view"})).status, 403);
}

// Creates main() for the class. The tests defined below it still run, because the class declares
// them among its slots.
QTEST_MAIN(TestServerOrderDocuments)

void TestServerOrderDocuments::fileTypesInTheList()
{
    // Keyed by name, so if two files share one, the newest wins: filesOf runs from the oldest to
    // the newest and insert replaces.
    QHash<QString, QString> types;
    for (const QJsonValue &file : filesOf(2))
        types.insert(file["name"].toString(), file["fileType"].toString());
    QCOMPARE(types.value(QStringLiteral("rate-confirmation.pdf")), QStringLiteral("RC"));
    QCOMPARE(types.value(QStringLiteral("bill-of-lading.pdf")), QStringLiteral("BOL"));
    QCOMPARE(types.value(QStringLiteral("pod.jpg")), QStringLiteral("POD"));

    // Asked by name among the fields, and "None" for a file without a type.
    const QJsonArray asked = get(QStringLiteral("orders/2/files/list?limit=100&fields=id,name,fileType"), m_admin)
                                 .object().value("items").toArray();
    // Without this check an empty list would skip the loop below and pass without looking at a
    // single file.
    QVERIFY(!asked.isEmpty());
    for (const QJsonValue &file : asked)
        QVERIFY2(!file["fileType"].toString().isEmpty(), qPrintable(file["name"].toString()));
}

// Voiding an order doesn't close it to paperwork: a user with the edit right can still add a file,
// and the view right alone is not enough.
void TestServerOrderDocuments::uploadToAVoidOrder_data()
{
    QTest::addColumn<QStringList>("rights");
    QTest::addColumn<int>("status");

    QTest::newRow("order editor") << QStringList{QStringLiteral("orders_view"), QStringLiteral("orders_edit")} << 200;
    QTest::newRow("order viewer") << QStringList{QStringLiteral("orders_view")} << 403;
}

void TestServerOrderDocuments::uploadToAVoidOrder()
{
    QFETCH(QStringList, rights);
    QFETCH(int, status);

    const QString order = QStringLiteral("orders/6");
    // The first row voids the order and the next finds it voided, so the route is called only when
    // needed. Order 6 stays void for the rest of the run.
    if (get(order, m_admin).object().value("status").toString() != QLatin1String("Void"))
        QCOMPARE(post(order + QStringLiteral("/void"), {}, m_admin).status, 200);
    QCOMPARE(get(order, m_admin).object().value("status").toString(), QStringLiteral("Void"));

    const QByteArray boundary = "VoidOrderUpload";
    // The row's name is part of the file name, as in "order editor receipt.txt". The refused row
    // therefore looks for a file of its own and can't find the one the editor's row left on the
    // same order.
    const QByteArray name = QTest::currentDataTag() + QByteArray(" receipt.txt");
    // Two parts, the "approved" field and then the file, with a blank line between the headers and
    // the content of each. The boundary in the header below must be the same text without the
    // leading dashes.
    const QByteArray body = "--" + boundary + "\r\nContent-Disposition: form-data; name=\"approved\"\r\n\r\nfalse\r\n"
                            "--" + boundary + "\r\nContent-Disposition: form-data; name=\"file\"; filename=\"" + name
                            + "\"\r\nContent-Type: text/plain\r\n\r\nfuel receipt\r\n--" + boundary + "--\r\n";
    Headers headers = holding(rights);
    headers.append(StandInServer::Header("Content-Type", "multipart/form-data; boundary=" + boundary));
    const Reply reply = m_server.call("POST", order + QStringLiteral("/files/"), body, headers);
    QCOMPARE(reply.status, status);
    // Checks the order as well as the reply: an accepted upload must be in the list, and a refused
    // one must have left nothing behind.
    QCOMPARE(fileIdNamed(6, QString::fromUtf8(name)) > 0, status == 200);
}

#include "tst_server_orderdocuments.moc"
