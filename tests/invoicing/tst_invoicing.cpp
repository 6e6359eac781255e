// Invoice submission and the local billing files against the stand-in over real
// HTTP: the local directory provider (list query, page order read back with Qt
// PDF, conversions, failures, cancel, late conversions), the submission
// controller (bodies, group order, progress, scheduled and past moments, Saint
// John parameters, the TAFS default-debtor round, provider types, cancel, result
// texts), the Saint John parameters model, and the orders accounting list
// (request fields, default checks and marks, the file kinds column, selections and
// total, status changes with their bodies, results, failures and cancel).
#include "../network/networkfixture.h"
#include "temporaryhome.h"

#include "core/datetime/datehelper.h"
#include "core/network/httpresult.h"
#include "gui/models/providers/factoringprovidersmodel.h"
#include "core/settings/configurationmanager.h"
#include "gui/models/charges/ordersaccountinglistmodel.h"
#include "gui/models/pickers/comboboxlistmodel.h"
#include "gui/models/pickers/orderstosuspendmodel.h"
#include "gui/models/pickers/schedulesendmodel.h"
#include "gui/models/providers/saintjohnparametersmodel.h"
#include "gui/models/tables/columnsmodel.h"
#include "gui/tools/catalogues/tablesfactory.h"
#include "gui/tools/invoicing/billingproviderhelper.h"
#include "gui/tools/invoicing/localdirectorybillingprovider.h"
#include "testwaits.h"

#include <QApplication>
#include <QBuffer>
#include <QElapsedTimer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPdfDocument>
#include <QPdfWriter>
#include <QAbstractItemModelTester>
#include <QJsonDocument>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTimeZone>
#include <QtWebEngineQuick/qtwebenginequickglobal.h>

#include <memory>

namespace {

// A one-page PDF whose page width (in points) tells it apart.
QByteArray pdfOfWidth(int width)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        // The painter and the writer must end before the bytes are read, since the end of the
        // painting writes the rest of the PDF. The inner block destroys both while the buffer is
        // still open.
        QPdfWriter writer(&buffer);
        writer.setPageSize(QPageSize(QSizeF(width, 300), QPageSize::Point));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        QPainter painter(&writer);
        painter.drawText(QPointF(10, 10), QString::number(width));
    }
    return buffer.data();
}

// A plain 40 by 30 picture in the named format. The format needs an image plugin that can write
// it; without one save() fails and the bytes come back empty.
QByteArray image(const char *format)
{
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, format);
    return buffer.data();
}

// Reads a saved file back and gives its page widths in page order, rounded to whole points, so a
// test can tell which document became which page. A file that cannot be opened gives an empty
// list, the same as one without pages.
QList<int> pageWidths(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // The document reads from the buffer while it is in use, so the buffer is declared first and
    // destroyed last.
    QBuffer buffer;
    buffer.setData(file.readAll());
    buffer.open(QIODevice::ReadOnly);
    QPdfDocument document;
    document.load(&buffer);
    QList<int> widths;
    for (int page = 0; page < document.pageCount(); ++page)
        widths.append(qRound(document.pagePointSize(page).width()));
    return widths;
}

// One file to upload: its name, the kind sent along as "type", and its bytes. The kind decides the
// place of its pages in the saved file.
struct Document
{
    QString name;
    QString type;
    QByteArray data;
};

} // namespace

// Lets a list of documents be a column of the test tables, whose values are kept by metatype. It
// has to stand outside the namespace and after the full type.
Q_DECLARE_METATYPE(Document)

class TestInvoicing : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs initTestCase() once, and init() and cleanup() around each row of a test table,
    // so the scripts, the journal and the folder start anew for each row, while orders and
    // companies stay on the server.
    void initTestCase();
    void init();
    void cleanup();
    // local directory provider
    void documentCodes_data();
    void documentCodes();
    void pageOrderAndQuery();
    void savedFiles_data();
    void savedFiles();
    void sameKindInReverseCollectionOrder();
    void failures_data();
    void failures();
    void emptyRunAndSecondRun();
    void unwritableFolder();
    void cancelWithRepliesInFlight();
    // controller
    void providerType_data();
    void providerType();
    void submitsFactoringThenDirect();
    void scheduledSending_data();
    void scheduledSending();
    void namedDaysRunAtEightCompanyTime_data();
    void namedDaysRunAtEightCompanyTime();
    void parametersGoWithTheFirstGroupOnly();
    void defaultDebtorRound();
    void debtorAnalysis_data();
    void debtorAnalysis();
    void unknownProviderType();
    void downloadsThroughTheProvider();
    void cancelStates();
    void resultTexts();
    void filtersKeptBetweenRuns();
    void saintJohnModel();
    // orders accounting list
    void accountingList();
    void accountingRowsAsSent_data();
    void accountingRowsAsSent();
    void accountingChecksFollowAReload();
    void accountingStatusChanges_data();
    void accountingStatusChanges();
    void accountingStatusCancel_data();
    void accountingStatusCancel();

private:
    qint64 customer(bool debtor) const { return debtor ? m_withDebtor : m_withoutDebtor; }
    // Creates an Invoiced order straight on the server, without a file. Gives 0 when the answer
    // holds no id.
    qint64 order(qint64 company, bool debtor = true) const
    {
        const StandInServer::Reply reply = m_server->callJson(
            "POST", "orders",
            {{"invoicingCompanyId", company}, {"billCustomerId", customer(debtor)}, {"status", "Invoiced"}, {"invoiceNumber", "INV-C"}},
            m_admin);
        return reply.object().value("id").toInteger();
    }
    // An invoiced order with the invoice file a submission sends.
    qint64 filedOrder(qint64 company, bool debtor = true) const
    {
        const qint64 id = order(company, debtor);
        // A failure here is only logged and the id still returned; the test then fails at its own
        // check, with this warning as the hint.
        if (m_server->callJson("POST", QStringLiteral("orders/%1/invoice-generate").arg(id), {}, m_admin).status != 200)
            qWarning() << "no invoice file for order" << id;
        return id;
    }
    // Uploads a document to the order through the client; its file id.
    QString upload(qint64 orderId, const Document &document)
    {
        // The spy stands before the request is sent, so a quick answer is not missed. No answer
        // within 10 seconds gives an empty id.
        HttpRequest request;
        QSignalSpy done(&request, &HttpRequest::finished);
        request.multipart(QStringLiteral("orders/%1/files").arg(orderId), {{document.name, document.data}},
                          HttpParams{{"type", document.type}});
        if (!done.wait(10000))
            return {};
        return done.first().first().value<HttpResult>().firstRow().value("id").toString();
    }
    // Each upload waits for its answer before the next starts, so the server takes the files in
    // the order given, on which the page order tests build. The ids keep the same positions, with
    // an empty text for a failed upload.
    QStringList uploadAll(qint64 orderId, const QList<Document> &documents)
    {
        QStringList ids;
        for (const Document &document : documents)
            ids.append(upload(orderId, document));
        return ids;
    }
    // Runs the provider to its end; the handled ids.
    QList<uint> run(LocalDirectoryBillingProvider &provider, const QList<uint> &orders, bool *ok = nullptr)
    {
        // Failures are told through the returned list: {0} for no end within 20 seconds, {0, 0}
        // for more than one end. Neither matches the ids a test expects, so its comparison fails,
        // and *ok keeps the value the caller gave it.
        QSignalSpy finished(&provider, &IBillingProvider::finished);
        QSignalSpy handled(&provider, &IBillingProvider::handled);
        provider.sendOrders(orders);
        if (!finished.wait(20000))
            return {0};
        // Gives a wrongly repeated finished() the time to arrive before the ends are counted.
        QTest::qWait(50);
        if (finished.size() != 1)
            return {0, 0};
        if (ok)
            *ok = finished.first().first().toBool();
        QList<uint> ids;
        for (const QList<QVariant> &entry : handled)
            ids.append(entry.first().toUInt());
        return ids;
    }
    qint64 company(const QString &name) const
    {
        return m_server->callJson("POST", "companies", {{"name", name}}, m_admin).object().value("id").toInteger();
    }
    // A new order of the company; with `billed`, an accessorial charge of that much
    // billed to its customer (added while it is Delivered, then invoiced as a user would).
    qint64 accountingOrder(qint64 company, const QJsonObject &fields, double billed = 0) const
    {
        QJsonObject record = fields;
        record.insert("invoicingCompanyId", company);
        if (billed != 0)
            record.insert("status", "Delivered");
        // With a charge the order is created as Delivered whatever status the fields name, and
        // only fields that ask for Invoiced get it invoiced afterwards. A rate of 100 with 20.5
        // billed makes the 120.5 that accountingList() counts. A failed step gives 0.
        const qint64 id = m_server->callJson("POST", "orders", record, m_admin).object().value("id").toInteger();
        if (billed == 0 || id <= 0)
            return id;
        if (m_server->callJson("POST", QStringLiteral("orders/%1/charges").arg(id), {{"type", "Other"}, {"rate", billed}}, m_admin)
                .status != 200)
            return 0;
        if (fields.value("status").toString() == QLatin1String("Invoiced")
            && m_server->callJson("POST", QStringLiteral("orders/%1/invoice").arg(id), {{"date", "2026-11-01"}}, m_admin).status
                   != 200)
            return 0;
        return id;
    }
    // The accounting list of one company's orders; with filesColumn the file kinds are shown too.
    std::unique_ptr<OrdersAccountingListModel> accountingModel(qint64 company, bool filesColumn = false) const
    {
        std::unique_ptr<OrdersAccountingListModel> model(
            qobject_cast<OrdersAccountingListModel *>(TablesFactory::model(QStringLiteral("orders_accounting"))));
        if (!model)
            return nullptr;
        if (filesColumn) {
            ColumnsModel *columns = model->columns();
            // Done before the filter is set and the rows are loaded; accountingRowsAsSent() needs
            // the file kinds among the visible columns to read them.
            columns->setData(columns->index(columns->indexById(14)), false, ColumnsModel::HiddenRole);
        }
        model->setFilter(QStringLiteral(R"({"invoicingCompanyId":{"$eq":%1}})").arg(company));
        return model;
    }
    static bool loaded(HttpTableListModel &model)
    {
        // Starts a load and waits for its rows; false after 10 seconds without them. Tests that
        // script several list answers use one call for each reload.
        QSignalSpy done(&model, &HttpTableModel::rowsLoaded);
        model.select();
        return done.wait(10000);
    }
    // The tests do not fix the order of the list, so rows are looked up by id, compared as text
    // because that is how the model gives it. -1 when the order is not listed.
    static int rowOf(const TableModel &model, qint64 id)
    {
        for (int row = 0; row < model.rowCount(); ++row) {
            if (model.rowId(row) == QString::number(id))
                return row;
        }
        return -1;
    }
    // The submissions the server recorded since the journal was last cleared, oldest first. Tests
    // clear it after their setup, so that only their own run is counted.
    QJsonArray submissions() const { return m_server->journal("orders-accounting/factoring", "POST"); }
    bool waitForProviderType(BillingProviderHelper &helper, int expected)
    {
        // The type comes from the server some time after the company is set, and it is asked for
        // again at the end of a run, so tests also wait here between two runs.
        return TestWaits::waitFor([&] { return helper.factoringProviderType() == expected; }, 10000);
    }
    // A helper set up for the company with its provider type known.
    std::unique_ptr<BillingProviderHelper> helperFor(qint64 company, int type)
    {
        // The path goes first, as setting the company is what sends the request. Null when the
        // expected type does not arrive, which the callers check before use.
        auto helper = std::make_unique<BillingProviderHelper>();
        helper->setPath(QStringLiteral("orders-accounting/factoring-provider"));
        helper->setCompanyId(uint(company));
        if (!waitForProviderType(*helper, type))
            return nullptr;
        return helper;
    }

    // Members are destroyed in reverse order, so the session ends before the server it talks to,
    // and the home goes after both.
    std::unique_ptr<TemporaryHome> m_home;
    std::unique_ptr<StandInServer> m_server;
    std::unique_ptr<ClientSession> m_session;
    // Headers of a second, administrator session. The tests use it to prepare and read records on
    // the server directly, beside the client session under test.
    QList<StandInServer::Header> m_admin;
    // The companies whose factoring providers answer as TAFS and as Saint John; providerType()
    // checks that they do.
    qint64 m_tafs = 0;
    qint64 m_saintJohn = 0;
    qint64 m_withDebtor = 0;
    qint64 m_withoutDebtor = 0;
    std::unique_ptr<QTemporaryDir> m_folder;
};

void TestInvoicing::initTestCase()
{
    // The steps depend on each other: the server must be running before the client is pointed at
    // it, and the client must be signed in before it can wait for its stream.
    m_home = std::make_unique<TemporaryHome>();
    m_server = std::make_unique<StandInServer>();
    QVERIFY2(m_server->isRunning(), qPrintable(m_server->errorString()));
    prepareClientFor(*m_server);
    m_session = std::make_unique<ClientSession>(*m_server);
    QVERIFY(m_session->signIn(*m_server));
    QVERIFY(m_session->waitForStream());
    m_admin = StandInServer::sessionHeaders(m_server->signIn(QString::fromLatin1(StandInServer::kAdministrator),
                                                             m_server->demoPassword(),
                                                             QString::fromLatin1(StandInServer::kFreightTenant)));
    // The status cases invoice orders without files: no document is required of them here.
    QVERIFY(m_server->setPreference(m_admin, "OrderBolPodRequired", "0"));
    // Takes the two companies with the lowest ids. The tests rely on the first having TAFS and the
    // second Saint John as its provider.
    const QJsonArray companies =
        m_server->call("GET", "companies/list?fields=id&sort=id||ASC&limit=2", {}, m_admin).object().value("items").toArray();
    QCOMPARE(companies.size(), 2);
    m_tafs = companies.at(0).toObject().value("id").toInteger();
    m_saintJohn = companies.at(1).toObject().value("id").toInteger();
    // The two customers differ in the MC number. Orders of the one without it are those the TAFS
    // submission sends back with the debtor question.
    m_withDebtor = m_server->callJson("POST", "customers", {{"name", "Known Debtor"}, {"mcNumber", "MC-9"}, {"billingEmail", "ap@known.example"}}, m_admin)
                       .object().value("id").toInteger();
    m_withoutDebtor = m_server->callJson("POST", "customers", {{"name", "Unknown Debtor"}, {"billingEmail", "ap@unknown.example"}}, m_admin)
                          .object().value("id").toInteger();
    QVERIFY(m_withDebtor > 0 && m_withoutDebtor > 0);
}

void TestInvoicing::init()
{
    // Scripted answers that a test did not use up would otherwise reach the next one, and the
    // counts of requests and mails would include earlier runs.
    m_server->clearScripts();
    m_server->clearJournal();
    m_server->clearOutbox();
    m_folder = std::make_unique<QTemporaryDir>();
    DateHelper::setClock({});
}

void TestInvoicing::cleanup()
{
    // scheduledSending() replaces the clock. A failed check leaves a test function early, so the
    // clock is put back here and not at the end of the test.
    DateHelper::setClock({});
}

void TestInvoicing::documentCodes_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<int>("code");
    // The code is the sort key of the pages, from Invoice first to None eighth. The match is
    // exact: another case, a number as text or two joined kinds get 100 and go behind the known
    // kinds.
    const QList<QPair<QString, int>> rows{{"Invoice", 1}, {"RC", 2}, {"BOL", 3}, {"POD", 4}, {"Receipt", 5},
                                          {"LumperTicket", 6}, {"ScaleTicket", 7}, {"None", 8}, {"pod", 100},
                                          {"", 100}, {"4", 100}, {"POD|RC", 100}};
    for (const auto &[type, code] : rows)
        QTest::newRow(qPrintable(type.isEmpty() ? QStringLiteral("empty") : type)) << type << code;
}

void TestInvoicing::documentCodes()
{
    QFETCH(QString, type);
    QFETCH(int, code);
    QCOMPARE(LocalDirectoryBillingProvider::documentCode(type), code);
}

void TestInvoicing::pageOrderAndQuery()
{
    // The widths are 300 plus the document code, and 399 for the unknown kind, so the right page
    // order is simply the ascending one: 301, 302, 304, 308, 399.
    const qint64 id = order(m_tafs);
    // Listed in this order; saved by kind: Invoice, RC, POD, None, then the unknown kind.
    uploadAll(id, {{"pod.pdf", "POD", pdfOfWidth(304)}, {"odd.pdf", "None", pdfOfWidth(399)}, {"invoice.pdf", "Invoice", pdfOfWidth(301)},
                   {"none.pdf", "None", pdfOfWidth(308)}, {"rc.pdf", "RC", pdfOfWidth(302)}});
    // The stand-in keeps known kinds only: the list names one document by a kind the client does not know.
    const QString listPath = QStringLiteral("orders/%1/files/list").arg(id);
    // The real list is fetched, changed in one row and scripted back, so the file ids stay valid
    // and the downloads still get real answers.
    QJsonObject listed = m_server->call("GET", listPath + "?fields=id,name,type&limit=0&page=0", {}, m_admin).object();
    QJsonArray rows = listed.value("items").toArray();
    QCOMPARE(rows.size(), 5);
    for (qsizetype i = 0; i < rows.size(); ++i) {
        QJsonObject row = rows.at(i).toObject();
        if (row.value("name").toString() == "odd.pdf")
            row.insert("type", "Odd");
        // at() gives a copy, so the changed row has to be put back into the array.
        rows.replace(i, row);
    }
    listed.insert("items", rows);
    m_server->script("GET", listPath, {QJsonObject{{"body", listed}}});
    // Drops the list request made above for the setup; otherwise the count of one list query below
    // would be two.
    m_server->clearJournal();
    LocalDirectoryBillingProvider provider;
    provider.setDirectory(m_folder->path());
    bool ok = false;
    QCOMPARE(run(provider, {uint(id)}, &ok), QList<uint>{uint(id)});
    QVERIFY2(ok, qPrintable(provider.errors().join('\n')));
    QCOMPARE(pageWidths(m_folder->filePath(QStringLiteral("%1.pdf").arg(id))), (QList<int>{301, 302, 304, 308, 399}));

    const QJsonArray lists = m_server->journal(QStringLiteral("orders/%1/files/list").arg(id), "GET");
    QCOMPARE(lists.size(), 1);
    const QList<QPair<QString, QString>> expected{{"fields", "id,name,type"}, {"sort", "date||ASC"}, {"skipCount", "true"},
                                                  {"showToolTipsAndColors", "false"}, {"limit", "0"}, {"page", "0"}};
    // Compared as a list of pairs, so the order of the parameters is part of the check, and one
    // more or one fewer fails it.
    QCOMPARE(StandInServer::queryOf(lists.first()), expected);
    // One list request and five downloads share this path. A document fetched twice would show
    // here.
    QCOMPARE(m_server->journal(QStringLiteral("orders/%1/files/").arg(id), "GET").size(), 1 + 5);
}

void TestInvoicing::savedFiles_data()
{
    QTest::addColumn<QList<Document>>("documents");
    QTest::addColumn<int>("pages");
    QTest::addColumn<bool>("unchanged");   // one PDF document: its bytes as they are
    // The only row whose bytes are compared. A picture has to be converted and two documents have
    // to be joined, which writes a new PDF, so for the other rows the number of pages is checked.
    QTest::newRow("one PDF") << QList<Document>{{"a.pdf", "Invoice", pdfOfWidth(310)}} << 1 << true;
    QTest::newRow("one JPEG") << QList<Document>{{"a.jpg", "POD", image("JPEG")}} << 1 << false;
    QTest::newRow("PNG beside a PDF") << QList<Document>{{"a.png", "BOL", image("PNG")}, {"b.pdf", "RC", pdfOfWidth(320)}} << 2 << false;
    QTest::newRow("same kind twice") << QList<Document>{{"a.pdf", "POD", pdfOfWidth(330)}, {"b.pdf", "POD", pdfOfWidth(331)}} << 2 << false;
}

void TestInvoicing::savedFiles()
{
    QFETCH(QList<Document>, documents);
    QFETCH(int, pages);
    QFETCH(bool, unchanged);
    const qint64 id = order(m_tafs);
    uploadAll(id, documents);
    const QString path = m_folder->filePath(QStringLiteral("%1.pdf").arg(id));
    {
        // An existing file of that name is replaced.
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old content");
    }
    LocalDirectoryBillingProvider provider;
    provider.setDirectory(m_folder->path());
    bool ok = false;
    QCOMPARE(run(provider, {uint(id)}, &ok), QList<uint>{uint(id)});
    QVERIFY2(ok, qPrintable(provider.errors().join('\n')));
    // Also shows that the old text was replaced and not added to, since a file still starting with
    // it would not compare equal in the unchanged case.
    QCOMPARE(pageWidths(path).size(), pages);
    if (unchanged) {
        QFile saved(path);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QCOMPARE(saved.readAll(), documents.first().data);
    }
}

void TestInvoicing::sameKindInReverseCollectionOrder()
{
    // Listed a, b, c; b answers last, so the documents are collected a, c, b and the
    // later of two of a kind goes first: b before a.
    const qint64 id = order(m_tafs);
    const QStringList files = uploadAll(id, {{"a.pdf", "POD", pdfOfWidth(330)}, {"b.pdf", "POD", pdfOfWidth(331)},
                                             {"c.pdf", "Invoice", pdfOfWidth(332)}});
    // The real file still comes through, only 400 ms later, so a and c are in hand before b
    // arrives.
    m_server->script("GET", QStringLiteral("orders/%1/files/%2/file").arg(id).arg(files.at(1)),
                     {QJsonObject{{"pass", true}, {"delayMs", 400}}});
    LocalDirectoryBillingProvider provider;
    provider.setDirectory(m_folder->path());
    bool ok = false;
    QCOMPARE(run(provider, {uint(id)}, &ok), QList<uint>{uint(id)});
    QVERIFY2(ok, qPrintable(provider.errors().join('\n')));
    // The invoice leads by its code (332). The two PODs share a code, and the later one collected
    // comes first, so 331 stands before 330.
    QCOMPARE(pageWidths(m_folder->filePath(QStringLiteral("%1.pdf").arg(id))), (QList<int>{332, 331, 330}));
}

void TestInvoicing::failures_data()
{
    QTest::addColumn<QList<Document>>("documents");
    QTest::addColumn<int>("missing");          // index of a document answered 404, -1 for none
    QTest::addColumn<QStringList>("errors");   // %1 the order id, %2 the file id at that index
    QTest::addColumn<int>("pages");            // of the saved file, -1 for no file
    // A failed download costs the whole order its file: the two documents that did arrive are not
    // saved without the third.
    QTest::newRow("one of three downloads fails")
        << QList<Document>{{"a.pdf", "Invoice", pdfOfWidth(301)}, {"b.pdf", "RC", pdfOfWidth(302)}, {"c.pdf", "POD", pdfOfWidth(304)}}
        << 1 << QStringList{"Order %1: Unable to get file with ID %2."} << -1;
    // A failed conversion costs only that document. The error is told, and the file is still saved
    // with the RC and the BOL, two pages.
    QTest::newRow("a TIFF cannot become a page")
        << QList<Document>{{"a.tif", "POD", image("TIFF")}, {"b.pdf", "RC", pdfOfWidth(302)}, {"c.jpg", "BOL", image("JPEG")}}
        << -1 << QStringList{"Order %1: File with ID %2 could not be converted to PDF."} << 2;
    // The data starts like a PDF but cannot be read as one. It was the only document, so no page
    // is left and no file is written.
    QTest::newRow("bytes that only claim to be PDF")
        << QList<Document>{{"a.pdf", "Invoice", QByteArray("%PDF-1.7\nnot really\n%%EOF\n")}} << -1
        << QStringList{"Order %1: File with ID %2 could not be converted to PDF."} << -1;
    // An order without documents is no error: it counts as handled, the run ends true, and there
    // is no file.
    QTest::newRow("no documents") << QList<Document>{} << -1 << QStringList{} << -1;
    // The PNG takes a while to become a page, and by then the 404 for the other document can
    // already have failed the order. The late page must not bring the file back.
    QTest::newRow("late conversion of a failed order")
        << QList<Document>{{"a.png", "POD", image("PNG")}, {"b.pdf", "RC", pdfOfWidth(302)}} << 1
        << QStringList{"Order %1: Unable to get file with ID %2."} << -1;
}

void TestInvoicing::failures()
{
    QFETCH(QList<Document>, documents);
    QFETCH(int, missing);
    QFETCH(QStringList, errors);
    QFETCH(int, pages);
    const qint64 id = order(m_tafs);
    const QStringList fileIds = uploadAll(id, documents);
    // A second, healthy order in the same run shows that a failure neither stops the run nor
    // leaves pages behind for the next order.
    const qint64 next = order(m_tafs);
    uploadAll(next, {{"next.pdf", "Invoice", pdfOfWidth(350)}});
    // Finds the id the error text should name: the document answered with 404, or else the one
    // whose bytes cannot be converted. Without documents it stays empty and no text uses it.
    QString fileId = fileIds.value(0);
    if (missing >= 0) {
        fileId = fileIds.at(missing);
        m_server->script("GET", QStringLiteral("orders/%1/files/%2/file").arg(id).arg(fileId), {QJsonObject{{"status", 404}}});
    } else {
        for (qsizetype i = 0; i < documents.size(); ++i) {
            if (documents.at(i).name.endsWith(".tif") || documents.at(i).data.startsWith("%PDF-1.7\nnot"))
                fileId = fileIds.at(i);
        }
    }
    LocalDirectoryBillingProvider provider;
    provider.setDirectory(m_folder->path());
    bool ok = true;
    QCOMPARE(run(provider, {uint(id), uint(next)}, &ok), (QList<uint>{uint(id), uint(next)}));
    // The end of the run is false once an order has left an error, although both orders are still
    // reported as handled.
    QCOMPARE(ok, errors.isEmpty());
    QStringList expected;
    for (const QString &error : errors)
        expected.append(error.arg(id).arg(fileId));
    QCOMPARE(provider.errors(), expected);
    const QString path = m_folder->filePath(QStringLiteral("%1.pdf").arg(id));
    QCOMPARE(QFile::exists(path), pages > 0);
    if (pages > 0)
        QCOMPARE(pageWidths(path).size(), pages);
    // The next order is still saved, and nothing of the first one reaches it.
    QCOMPARE(pageWidths(m_folder->filePath(QStringLiteral("%1.pdf").arg(next))), QList<int>{350});
}

void TestInvoicing::emptyRunAndSecondRun()
{
    LocalDirectoryBillingProvider provider;
    provider.setDirectory(m_folder->path());
    const qint64 id = order(m_tafs);
    // When the list itself fails, the server's message becomes the error and the order is still
    // reported as handled, so progress that counts handled orders can reach its end.
    m_server->script("GET", QStringLiteral("orders/%1/files/list").arg(id), {QJsonObject{{"status", 500}, {"body", QJsonObject{{"message", "List failed"}}}}});
    bool ok = true;
    QCOMPARE(run(provider, {uint(id)}, &ok), QList<uint>{uint(id)});
    QVERIFY(!ok);
    QCOMPARE(provider.errors(), QStringList{"List failed"});

    // An empty list: no handled, finished(true) 100 ms later, the errors of the last run gone.
    QSignalSpy finished(&provider, &IBillingProvider::finished);
    QSignalSpy handled(&provider, &IBillingProvider::handled);
    QElapsedTimer clock;
    clock.start();
    provider.sendOrders({});
    QVERIFY(finished.wait(5000));
    // Ten milliseconds less than the delay, as a timer may fire slightly early.
    QVERIFY(clock.elapsed() >= 90);
    QCOMPARE(finished.first().first().toBool(), true);
    QVERIFY(handled.isEmpty());
    QVERIFY(provider.errors().isEmpty());
    // Once the run is over, a cancel has nothing to end.
    provider.cancel();
    QCOMPARE(finished.size(), 1);
}

void TestInvoicing::unwritableFolder()
{
    const qint64 first = order(m_tafs);
    const qint64 second = order(m_tafs);
    // One order with a single PDF, which is saved as it is, and one with two that have to be
    // joined, so both ways of writing the file meet the missing folder.
    uploadAll(first, {{"a.pdf", "Invoice", pdfOfWidth(301)}});
    uploadAll(second, {{"a.pdf", "Invoice", pdfOfWidth(301)}, {"b.pdf", "RC", pdfOfWidth(302)}});
    LocalDirectoryBillingProvider provider;
    // The parent folder does not exist either, so no file can be created there. Each order gets
    // its own error and the run goes on to the second.
    provider.setDirectory(m_folder->filePath("missing/folder"));
    bool ok = true;
    QCOMPARE(run(provider, {uint(first), uint(second)}, &ok), (QList<uint>{uint(first), uint(second)}));
    QVERIFY(!ok);
    QCOMPARE(provider.errors(), (QStringList{QStringLiteral("Could not create file %1.pdf").arg(first),
                                             QStringLiteral("Could not create file %1.pdf").arg(second)}));
}

void TestInvoicing::cancelWithRepliesInFlight()
{
    const qint64 id = order(m_tafs);
    const QStringList files = uploadAll(id, {{"a.pdf", "Invoice", pdfOfWidth(301)}, {"b.pdf", "RC", pdfOfWidth(302)}});
    // Both answers are held for 1.5 seconds, which leaves time to cancel while they are under way.
    for (const QString &file : files)
        m_server->script("GET", QStringLiteral("orders/%1/files/%2/file").arg(id).arg(file), {QJsonObject{{"pass", true}, {"delayMs", 1500}}});
    LocalDirectoryBillingProvider provider;
    provider.setDirectory(m_folder->path());
    QSignalSpy finished(&provider, &IBillingProvider::finished);
    QSignalSpy handled(&provider, &IBillingProvider::handled);
    // The second id lies far above the orders created here. It stands for the next order of the
    // run, which must not be started after the cancel.
    provider.sendOrders({uint(id), uint(id) + 100000});
    // The list has answered: both downloads are on their way, their answers held back.
    QVERIFY(TestWaits::waitFor([&] { return m_server->journal(QStringLiteral("orders/%1/files/list").arg(id), "GET").size() == 1; }, 10000));
    QTest::qWait(300);
    provider.cancel();
    // No wait before this check: cancel() itself ends the run, and it does so with true.
    QCOMPARE(finished.size(), 1);
    QCOMPARE(finished.first().first().toBool(), true);
    provider.cancel();      // a second cancel ends no second run
    provider.sendFiles();   // a pending continuation starts nothing after a cancel
    // Longer than the 1.5 seconds the answers are held, so they have come in by the time of the
    // checks. They must not save a file, report an order or end the run a second time.
    QTest::qWait(2500);
    QCOMPARE(finished.size(), 1);
    QVERIFY(handled.isEmpty());
    QVERIFY(!QFile::exists(m_folder->filePath(QStringLiteral("%1.pdf").arg(id))));
}

void TestInvoicing::providerType_data()
{
    QTest::addColumn<int>("company");      // 0 TAFS, 1 Saint John, 2 a scripted reply
    QTest::addColumn<QJsonObject>("answer");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("signal");   // "warning", "error" or ""
    QTest::newRow("TAFS") << 0 << QJsonObject() << int(FactoringProvidersModel::TAFS) << "";
    QTest::newRow("Saint John") << 1 << QJsonObject() << int(FactoringProvidersModel::SaintJohn) << "";
    // A reply the client cannot match to a provider gives -1, which differs from 0: submitting
    // stays enabled at -1 and is disabled at 0. The two rows with a failed reply end at 0, a 404
    // with a warning and a 400 with an error.
    QTest::newRow("unknown name") << 2 << QJsonObject{{"body", QJsonObject{{"provider", "Acme"}}}} << -1 << "";
    QTest::newRow("no provider key") << 2 << QJsonObject{{"body", QJsonObject{{"name", "TAFS"}}}} << -1 << "";
    QTest::newRow("no account") << 2 << QJsonObject{{"status", 404}, {"body", QJsonObject{{"message", "No account."}}}} << 0 << "warning";
    QTest::newRow("server failure") << 2 << QJsonObject{{"status", 400}, {"body", QJsonObject{{"message", "Bad company."}}}} << 0 << "error";
}

void TestInvoicing::providerType()
{
    QFETCH(int, company);
    QFETCH(QJsonObject, answer);
    QFETCH(int, type);
    QFETCH(QString, signal);
    if (!answer.isEmpty())
        m_server->script("GET", "orders-accounting/factoring-provider", {answer});
    BillingProviderHelper helper;
    helper.setPath(QStringLiteral("orders-accounting/factoring-provider"));
    QSignalSpy warnings(&helper, &BillingProviderHelper::warning);
    QSignalSpy errors(&helper, &BillingProviderHelper::error);
    QSignalSpy enabled(&helper, &BillingProviderHelper::submitEnabledChanged);
    helper.setCompanyId(uint(company == 1 ? m_saintJohn : m_tafs));
    // Awaited for each row, also for those that end with submitting disabled, so the signal tells
    // that the answer has been dealt with, not that there is a provider.
    QVERIFY(enabled.wait(10000));
    QCOMPARE(helper.factoringProviderType(), type);
    QCOMPARE(helper.submitEnabled(), type != 0);
    QCOMPARE(warnings.size(), signal == "warning" ? 1 : 0);
    QCOMPARE(errors.size(), signal == "error" ? 1 : 0);
    const QJsonArray asked = m_server->journal("orders-accounting/factoring-provider", "GET");
    // Setting the path before the company must not send a request of its own, so exactly one is
    // expected, with the company as its only parameter.
    QCOMPARE(asked.size(), 1);
    QCOMPARE(StandInServer::queryOf(asked.first()),
             (QList<QPair<QString, QString>>{{"companyId", QString::number(company == 1 ? m_saintJohn : m_tafs)}}));
}

void TestInvoicing::submitsFactoringThenDirect()
{
    auto helper = helperFor(m_tafs, FactoringProvidersModel::TAFS);
    QVERIFY(helper);
    // Three factoring orders and one direct order, so the groups have unequal shares of the
    // progress: three of four orders make 75.
    const QStringList factoring{QString::number(filedOrder(m_tafs)), QString::number(filedOrder(m_tafs)), QString::number(filedOrder(m_tafs))};
    const QStringList direct{QString::number(filedOrder(m_tafs))};
    m_server->clearJournal();
    QList<int> progress;
    connect(helper.get(), &BillingProviderHelper::progressValueChanged, this, [&] { progress.append(helper->progressValue()); });
    QSignalSpy finished(helper.get(), &BillingProviderHelper::finished);
    // An empty text, "0" and "x" are no order ids. They have to be dropped before sending, and the
    // second body below shows just the real order.
    helper->process(direct + QStringList{"", "0", "x"}, factoring);
    QVERIFY(finished.wait(20000));
    QCOMPARE(finished.size(), 1);
    QCOMPARE(finished.first().first().toBool(), true);
    QVERIFY2(helper->errorText().isEmpty(), qPrintable(helper->errorText()));
    QCOMPARE(helper->progressMaximum(), 100);
    // 75 is reached when the factoring group is done and 100 after the direct one, so the progress
    // counts both groups as one run.
    QVERIFY2(progress.contains(75) && progress.last() == 100, qPrintable(QVariant::fromValue(progress).toString()));
    // The value may fall only by going back to 0.
    for (qsizetype i = 1; i < progress.size(); ++i)
        QVERIFY(progress.at(i) >= progress.at(i - 1) || progress.at(i) == 0);
    // The direct group's own job also counts up from its beginning. Its halfway point must not
    // show as 50 once the first group has brought the whole to 75.
    QVERIFY(!progress.mid(progress.indexOf(75)).contains(50));

    const QJsonArray posts = submissions();
    QCOMPARE(posts.size(), 2);
    const QJsonObject first = StandInServer::bodyOf(posts.at(0));
    const QJsonObject second = StandInServer::bodyOf(posts.at(1));
    // The bodies are compared whole, so a date, a parameter or a debtor flag that does not belong
    // in a plain submission would fail here. The ids go as texts, in the order given.
    QCOMPARE(first, (QJsonObject{{"companyId", m_tafs}, {"orderIds", QJsonArray::fromStringList(factoring)}, {"billingType", "Factoring"}}));
    QCOMPARE(second, (QJsonObject{{"companyId", m_tafs}, {"orderIds", QJsonArray::fromStringList(direct)}, {"billingType", "Direct"}}));
    QCOMPARE(m_server->outbox().size(), 4);
    QCOMPARE(helper->successMessage(), QStringLiteral("All files have been processed successfully"));
}

void TestInvoicing::scheduledSending_data()
{
    QTest::addColumn<int>("minutes");   // from now
    QTest::addColumn<int>("posts");
    // A past moment keeps both groups from being sent; the other rows send one request for each
    // group.
    QTest::newRow("a minute past") << -1 << 0;
    // The clock stands on a whole minute: the moment equals the current time.
    QTest::newRow("this very moment") << 0 << 2;
    QTest::newRow("an hour ahead") << 60 << 2;
}

void TestInvoicing::scheduledSending()
{
    QFETCH(int, minutes);
    QFETCH(int, posts);
    if (minutes == 0) {
        // The next whole minute: a little ahead of the stand-in's own clock, which
        // refuses moments in its past.
        QDateTime fixed = QDateTime::currentDateTimeUtc().addSecs(60);
        // Dropping the seconds leaves the moment between 1 and 60 seconds ahead: at 10:15:40 the
        // fixed time becomes 10:16:00.
        fixed.setTime(QTime(fixed.time().hour(), fixed.time().minute()));
        DateHelper::setClock([fixed] { return fixed; });
    }
    auto helper = helperFor(m_tafs, FactoringProvidersModel::TAFS);
    QVERIFY(helper);
    // Read through the same clock the client uses, so that with the clock fixed and 0 minutes the
    // moment is exactly the current time.
    const QDateTime now = DateHelper::currentServerDateTime();
    const QDateTime moment = now.addSecs(minutes * 60);
    helper->scheduledSendModel()->setSendTime(ScheduleSendModel::Custom);
    helper->scheduledSendModel()->setSendCustomDate(moment);
    const QString factoring = QString::number(filedOrder(m_tafs));
    const QString direct = QString::number(filedOrder(m_tafs));
    m_server->clearJournal();
    QSignalSpy finished(helper.get(), &BillingProviderHelper::finished);
    helper->process({direct}, {factoring});
    // With a past moment the run can end inside process(), and waiting then would be for a second
    // signal that does not come. The count is therefore looked at first.
    QVERIFY(finished.size() == 1 || finished.wait(20000));
    QCOMPARE(finished.size(), 1);
    // True also for the past moment: refused groups show in the error text and not in the result.
    QCOMPARE(finished.first().first().toBool(), true);
    QCOMPARE(submissions().size(), posts);
    if (posts == 0) {
        // The sentence stands twice because the factoring and the direct group are each refused on
        // their own.
        QCOMPARE(helper->errorText(), QStringLiteral("Invoice send date must be in the future\nInvoice send date must be in the future"));
        return;
    }
    QVERIFY2(helper->errorText().isEmpty(), qPrintable(helper->errorText()));
    const QJsonObject body = StandInServer::bodyOf(submissions().first());
    QVERIFY(body.contains("scheduledDate"));
    // The send moment to the minute, as the company's wall clock reads it.
    const QDateTime sent = QDateTime::fromString(body.value("scheduledDate").toString(), Qt::ISODateWithMs);
    // Seconds and milliseconds are cut off the expected value: 14:20:37.250 is sent as 14:20:00.
    QCOMPARE(sent, DateHelper::asServerDateTime(moment.addSecs(-moment.time().second()).addMSecs(-moment.time().msec())));
    QVERIFY(helper->successMessage().startsWith("All files have been scheduled to be sent at "));
    // The submission is only stored as a job, so no mail may have gone out yet.
    QVERIFY(m_server->outbox().isEmpty());
}

void TestInvoicing::namedDaysRunAtEightCompanyTime_data()
{
    QTest::addColumn<int>("sendTime");
    QTest::addColumn<int>("days");
    QTest::newRow("tomorrow") << int(ScheduleSendModel::Tomorrow) << 1;
    QTest::newRow("the day after tomorrow") << int(ScheduleSendModel::DayAfterTomorrow) << 2;
    QTest::newRow("the third day") << int(ScheduleSendModel::NextDay) << 3;
}

// A named day sends at 08:00 of the company's own clock, whatever this computer's
// zone is: the stored job and the result text both read that moment.
void TestInvoicing::namedDaysRunAtEightCompanyTime()
{
    QFETCH(int, sendTime);
    QFETCH(int, days);
    ConfigurationManager &config = ConfigurationManager::instance();
    const QString zoneSetting = config.getStringValue(ConfigurationManager::TimeZone);
    const QString formatSetting = config.getStringValue(ConfigurationManager::DateTimeFormat);
    // Puts the company's settings back however the test ends, since a failed check returns early
    // and later tests read the same settings.
    const auto restore = qScopeGuard([&] {
        config.setServerValue(ConfigurationManager::TimeZone, zoneSetting);
        config.setServerValue(ConfigurationManager::DateTimeFormat, formatSetting);
    });
    config.setServerValue(ConfigurationManager::DateTimeFormat, QStringLiteral("MM/dd/yyyy h:mm"));
    // A company zone whose clock differs from this computer's.
    const QDateTime now = QDateTime::currentDateTimeUtc();
    // With equal offsets a moment computed by this computer's clock would look right as well.
    // Chicago is used unless this computer currently has the same offset, and then Tokyo is.
    QByteArray zoneId = "America/Chicago";
    if (QTimeZone(zoneId).offsetFromUtc(now) == now.toLocalTime().offsetFromUtc())
        zoneId = "Asia/Tokyo";
    config.setServerValue(ConfigurationManager::TimeZone, QString::fromLatin1(zoneId));
    const QTimeZone zone(zoneId);
    QCOMPARE(DateHelper::serverTimeZone(), zone);

    auto helper = helperFor(m_tafs, FactoringProvidersModel::TAFS);
    QVERIFY(helper);
    helper->scheduledSendModel()->setSendTime(ScheduleSendModel::SendTime(sendTime));
    const qint64 factoring = filedOrder(m_tafs);
    QSignalSpy finished(helper.get(), &BillingProviderHelper::finished);
    helper->process({}, {QString::number(factoring)});
    QVERIFY(finished.size() == 1 || finished.wait(20000));
    QCOMPARE(finished.first().first().toBool(), true);
    QVERIFY2(helper->errorText().isEmpty(), qPrintable(helper->errorText()));

    // The days count from the company's date, not from the local or the UTC one. At 03:00 UTC on
    // January 10 it is still the 9th in Chicago, so "tomorrow" there is the 10th.
    const QDate day = now.toTimeZone(zone).date().addDays(days);
    const qint64 job = m_server->call("GET", QStringLiteral("orders/%1").arg(factoring), {}, m_admin)
                           .object().value("scheduledJobID").toInteger();
    QVERIFY(job > 0);
    const QJsonObject stored = m_server->call("GET", QStringLiteral("scheduled-jobs/%1").arg(job), {}, m_admin).object();
    // The comparison is between moments, so it does not matter in which zone the server writes the
    // date: 08:00 in Chicago in winter equals 14:00 UTC.
    QCOMPARE(QDateTime::fromString(stored.value("scheduledDate").toString(), Qt::ISODateWithMs),
             QDateTime(day, QTime(8, 0), zone));
    QCOMPARE(helper->successMessage(), QStringLiteral("All files have been scheduled to be sent at %1 8:00 successfully")
                                           .arg(day.toString(QStringLiteral("MM/dd/yyyy"))));
}

void TestInvoicing::parametersGoWithTheFirstGroupOnly()
{
    auto helper = helperFor(m_saintJohn, FactoringProvidersModel::SaintJohn);
    QVERIFY(helper);
    // Each value set here differs from the model's defaults, so the body shows that the chosen
    // values were sent.
    SaintJohnParametersModel parameters;
    parameters.setPaymentType("Fuel Card");
    parameters.setDeliveryType("Cash at Pick-Up");
    parameters.setPaymentDate(QDate::currentDate().addDays(2));
    helper->setParametersModel(&parameters);
    const QString factoring = QString::number(filedOrder(m_saintJohn));
    const QString direct = QString::number(filedOrder(m_saintJohn));
    m_server->clearJournal();
    QSignalSpy finished(helper.get(), &BillingProviderHelper::finished);
    helper->process({direct}, {factoring});
    QVERIFY(finished.wait(20000));
    QVERIFY2(helper->errorText().isEmpty(), qPrintable(helper->errorText()));
    const QJsonArray posts = submissions();
    QCOMPARE(posts.size(), 2);
    // The factoring group goes first, so this is the body that carries the parameters. The direct
    // group does not go through the provider and must have none of the three.
    const QJsonObject first = StandInServer::bodyOf(posts.at(0));
    QCOMPARE(first.value("paymentType").toString(), QStringLiteral("Fuel Card"));
    QCOMPARE(first.value("deliveryType").toString(), QStringLiteral("Cash at Pick-Up"));
    QCOMPARE(first.value("paymentDate").toString(), QDate::currentDate().addDays(2).toString(Qt::ISODate));
    const QJsonObject second = StandInServer::bodyOf(posts.at(1));
    QVERIFY(!second.contains("paymentType") && !second.contains("deliveryType") && !second.contains("paymentDate"));
    // Another model changes nothing: the next run carries no parameters.
    helper->setParametersModel(nullptr);
    // The type is asked for again after a run, and without it factoring orders are refused, so the
    // next run has to wait for it.
    QVERIFY(waitForProviderType(*helper, FactoringProvidersModel::SaintJohn));
    m_server->clearJournal();
    finished.clear();
    helper->process({}, {QString::number(filedOrder(m_saintJohn))});
    QVERIFY(finished.wait(20000));
    QCOMPARE(submissions().size(), 1);
    QVERIFY(!StandInServer::bodyOf(submissions().first()).contains("paymentType"));
}

void TestInvoicing::defaultDebtorRound()
{
    auto helper = helperFor(m_tafs, FactoringProvidersModel::TAFS);
    QVERIFY(helper);
    // One order that goes through and two that come back, so the test can tell apart what was
    // sent, what is sent again and what is skipped.
    const QString known = QString::number(filedOrder(m_tafs, true));
    const QString first = QString::number(filedOrder(m_tafs, false));
    const QString second = QString::number(filedOrder(m_tafs, false));
    m_server->clearJournal();
    QSignalSpy finished(helper.get(), &BillingProviderHelper::finished);
    QSignalSpy suspend(helper.get(), &BillingProviderHelper::suspendProcess);
    helper->process({}, {known, first, second});
    QVERIFY(suspend.wait(20000));
    // The run is only paused: no end may be reported until suspendOrders() is called.
    QVERIFY(finished.isEmpty());
    QVERIFY(helper->ordersToSuspendModel());
    QCOMPARE(helper->ordersToSuspendModel()->orderIds(), (QList<uint>{first.toUInt(), second.toUInt()}));
    // The lines about the missing debtor have become the question to the user, so they are no
    // longer shown as errors.
    QVERIFY(helper->errorText().isEmpty());
    // The order with a known debtor has been sent in the first round already and must not go again
    // in the second.
    QCOMPARE(m_server->outbox().size(), 1);

    // Only the second order is checked, so the second request names it alone with the debtor flag,
    // and the first one becomes the one skipped order.
    helper->ordersToSuspendModel()->check(second);
    helper->suspendOrders();
    QVERIFY(finished.wait(20000));
    QCOMPARE(finished.first().first().toBool(), true);
    const QJsonArray posts = submissions();
    QCOMPARE(posts.size(), 2);
    QCOMPARE(StandInServer::bodyOf(posts.at(1)),
             (QJsonObject{{"companyId", m_tafs}, {"orderIds", QJsonArray{second}}, {"billingType", "Factoring"}, {"useDefaultDebtor", true}}));
    QCOMPARE(m_server->outbox().size(), 2);
    QCOMPARE(helper->skippedMessage(), QStringLiteral("\n1 order has been skipped"));
}

void TestInvoicing::debtorAnalysis_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("suspended");
    QTest::addColumn<QString>("left");
    QTest::addColumn<QList<uint>>("orders");
    QTest::addColumn<bool>("tafs");      // false: the Saint John company, which asks no debtor question
    // The message is read line by line. The lines for 11 and 13 carry the full debtor sentence and
    // move to the question; the line for 12 stays as an error.
    QTest::newRow("two of three lines") << "Order 11 Skipped order. Default debtor provided.\nOrder 12 is on hold.\n"
                                           "Order 13 Skipped order. Default debtor provided."
                                        << true << "Order 12 is on hold." << QList<uint>{11, 13} << true;
    QTest::newRow("no debtor sentence") << "Order 12 is on hold." << false << "Order 12 is on hold." << QList<uint>{} << true;
    // The sentence is matched with its exact case, so this line stays an ordinary error and no
    // question is asked.
    QTest::newRow("other case") << "Order 11 skipped order. default debtor provided." << false
                                << "Order 11 skipped order. default debtor provided." << QList<uint>{} << true;
    // With two blanks before the number no order id is read, so there is nothing to ask about. The
    // remaining text is not compared in this row, because an empty "left" skips that check when
    // the run is not suspended.
    QTest::newRow("double blank") << "Order  11 Skipped order. Default debtor provided." << false << "" << QList<uint>{} << true;
    // The same order named twice is listed once, and the empty line between the two is no order.
    QTest::newRow("repeated and empty lines") << "Order 11 Skipped order. Default debtor provided.\n\n"
                                                 "Order 11 Skipped order. Default debtor provided."
                                              << true << "" << QList<uint>{11} << true;
    QTest::newRow("not TAFS") << "Order 11 Skipped order. Default debtor provided." << false
                              << "Order 11 Skipped order. Default debtor provided." << QList<uint>{} << false;
}

void TestInvoicing::debtorAnalysis()
{
    QFETCH(QString, message);
    QFETCH(bool, suspended);
    QFETCH(QString, left);
    QFETCH(QList<uint>, orders);
    QFETCH(bool, tafs);
    auto helper = tafs ? helperFor(m_tafs, FactoringProvidersModel::TAFS) : helperFor(m_saintJohn, FactoringProvidersModel::SaintJohn);
    QVERIFY(helper);
    // The answer is scripted, so the orders 11, 12 and 13 need not exist on the server.
    m_server->script("POST", "orders-accounting/factoring", {QJsonObject{{"status", 400}, {"body", QJsonObject{{"message", message}}}}});
    QSignalSpy finished(helper.get(), &BillingProviderHelper::finished);
    QSignalSpy suspend(helper.get(), &BillingProviderHelper::suspendProcess);
    helper->process({}, {"11", "12", "13"});
    // The run may end or pause, depending on the row, so either signal stops the wait.
    QVERIFY(TestWaits::waitFor([&] { return !finished.isEmpty() || !suspend.isEmpty(); }, 20000));
    QCOMPARE(!suspend.isEmpty(), suspended);
    // Only TAFS reads the errors for orders to resubmit.
    QCOMPARE(helper->ordersToSuspendModel() != nullptr, tafs);
    if (tafs)
        QCOMPARE(helper->ordersToSuspendModel()->orderIds(), orders);
    if (!suspended) {
        // Without a question the run ends true even though error lines remain.
        QCOMPARE(finished.first().first().toBool(), true);
        // The lines go back as they were split, the empty ones included.
        if (!left.isEmpty())
            QCOMPARE(helper->errorText(), left);
        return;
    }
    QCOMPARE(helper->errorText(), left);
    // None checked: every order skipped, the run ends false because of the line
    // left (an empty one counts as well).
    helper->suspendOrders();
    QCOMPARE(finished.size(), 1);
    QCOMPARE(finished.first().first().toBool(), false);
    // The text begins with a line break and has its own form for a single order.
    QCOMPARE(helper->skippedMessage(),
             orders.size() == 1 ? QStringLiteral("\n1 order has been skipped") : QStringLiteral("\n%1 orders have been skipped").arg(orders.size()));
}

void TestInvoicing::unknownProviderType()
{
    // Without a provider type the factoring orders are refused, the direct ones still go.
    m_server->script("GET", "orders-accounting/factoring-provider", {QJsonObject{{"status", 404}}}, true);
    BillingProviderHelper helper;
    helper.setPath(QStringLiteral("orders-accounting/factoring-provider"));
    QSignalSpy enabled(&helper, &BillingProviderHelper::submitEnabledChanged);
    helper.setCompanyId(uint(m_tafs));
    QVERIFY(enabled.wait(10000));
    QCOMPARE(helper.factoringProviderType(), 0);
    QSignalSpy finished(&helper, &BillingProviderHelper::finished);
    helper.process({}, {"5", "6"});
    // Nothing can be sent, so the run ends inside process() and needs no wait. With a direct order
    // beside them, as below, the refused orders only add an error line and the run ends true.
    QCOMPARE(finished.size(), 1);
    QCOMPARE(finished.first().first().toBool(), false);
    finished.clear();
    const QString direct = QString::number(filedOrder(m_tafs));
    helper.process({direct}, {"5", "6"});
    QVERIFY(finished.wait(20000));
    QCOMPARE(finished.first().first().toBool(), true);
    QCOMPARE(helper.errorText(), QStringLiteral("Files cannot be processed. Check the Accounting Preferences: Order(s) 5,6."));
    QCOMPARE(submissions().size(), 1);
    QCOMPARE(StandInServer::bodyOf(submissions().first()).value("billingType").toString(), QStringLiteral("Direct"));
}

void TestInvoicing::downloadsThroughTheProvider()
{
    auto helper = helperFor(m_tafs, FactoringProvidersModel::TAFS);
    QVERIFY(helper);
    const qint64 factoring = order(m_tafs);
    const qint64 direct = order(m_tafs);
    uploadAll(factoring, {{"a.pdf", "Invoice", pdfOfWidth(301)}});
    uploadAll(direct, {{"a.pdf", "Invoice", pdfOfWidth(301)}});
    m_server->clearJournal();
    QList<int> progress;
    connect(helper.get(), &BillingProviderHelper::progressValueChanged, this, [&] { progress.append(helper->progressValue()); });
    QSignalSpy finished(helper.get(), &BillingProviderHelper::finished);
    QSignalSpy downloading(helper.get(), &BillingProviderHelper::downloadingFilesChanged);
    // The folder as third argument makes this run a download: the files are saved there and no
    // submission is posted.
    helper->process({QString::number(direct)}, {QString::number(factoring)}, m_folder->path());
    QVERIFY(finished.wait(20000));
    QCOMPARE(finished.first().first().toBool(), true);
    QVERIFY(helper->downloadingFiles());
    // A download counts orders, not percent, so two orders give a maximum of 2 and the steps 1 and
    // 2.
    QCOMPARE(helper->progressMaximum(), 2);
    QCOMPARE(progress.mid(progress.size() - 2), (QList<int>{1, 2}));
    QVERIFY(submissions().isEmpty());
    const QJsonArray lists = m_server->journal("/files/list", "GET");
    QCOMPARE(lists.size(), 2);
    // The factoring orders come first here as well, as in a submission.
    QVERIFY(lists.first().toObject().value("path").toString().contains(QString::number(factoring)));
    QVERIFY(QFile::exists(m_folder->filePath(QStringLiteral("%1.pdf").arg(direct))));
}

void TestInvoicing::cancelStates()
{
    auto helper = helperFor(m_tafs, FactoringProvidersModel::TAFS);
    QVERIFY(helper);
    QSignalSpy finished(helper.get(), &BillingProviderHelper::finished);
    // Nothing running: only marked; the next run clears the mark.
    helper->cancel();
    QVERIFY(finished.isEmpty());
    const QString first = QString::number(order(m_tafs));
    helper->process({first}, {});
    QVERIFY(finished.wait(20000));
    QCOMPARE(finished.first().first().toBool(), true);
    QVERIFY(waitForProviderType(*helper, FactoringProvidersModel::TAFS));

    // While a submission's job runs: one finished(false), nothing sent.
    finished.clear();
    m_server->clearOutbox();
    // Holds the answer for 800 ms, so the cancel comes while the submission is still open.
    m_server->script("POST", "orders-accounting/factoring", {QJsonObject{{"pass", true}, {"delayMs", 800}}});
    helper->process({QString::number(order(m_tafs))}, {});
    helper->cancel();
    QVERIFY(finished.wait(20000));
    // Outlasts the held answer, so a second end caused by its arrival would be counted.
    QTest::qWait(1500);
    QCOMPARE(finished.size(), 1);
    QCOMPARE(finished.first().first().toBool(), false);
    QVERIFY(waitForProviderType(*helper, FactoringProvidersModel::TAFS));

    // While downloading: the provider stops, one finished(false).
    finished.clear();
    const qint64 download = order(m_tafs);
    const QStringList files = uploadAll(download, {{"a.pdf", "Invoice", pdfOfWidth(301)}});
    m_server->script("GET", QStringLiteral("orders/%1/files/%2/file").arg(download).arg(files.first()),
                     {QJsonObject{{"pass", true}, {"delayMs", 800}}});
    helper->process({QString::number(download)}, {}, m_folder->path());
    QVERIFY(helper->downloadingFiles());
    helper->cancel();
    // Pressing Cancel twice must not give a second end.
    helper->cancel();
    QVERIFY(finished.wait(20000));
    QTest::qWait(1200);
    QCOMPARE(finished.size(), 1);
    QCOMPARE(finished.first().first().toBool(), false);
    // The run is over (the page's Cancel pressed late): no second end.
    QVERIFY(helper->downloadingFiles());
    helper->cancel();
    QTest::qWait(100);
    QCOMPARE(finished.size(), 1);
    QVERIFY(!QFile::exists(m_folder->filePath(QStringLiteral("%1.pdf").arg(download))));
}

void TestInvoicing::resultTexts()
{
    BillingProviderHelper helper;
    QCOMPARE(helper.skippedMessage(), QString());
    QCOMPARE(helper.successMessage(), QStringLiteral("All files have been processed successfully"));
    QCOMPARE(helper.scheduledSendModel()->send(), true);
    // Nothing to send: finished(false) at once.
    QSignalSpy finished(&helper, &BillingProviderHelper::finished);
    // Two empty lists end false, while a list holding only texts that are no ids ends true, as the
    // next case shows. Both end inside process().
    helper.process({}, {});
    QCOMPARE(finished.size(), 1);
    QCOMPARE(finished.first().first().toBool(), false);
    // Texts that are no order ids: both lists empty, the run ends true at once.
    finished.clear();
    helper.process({"", "0", "x"}, {});
    QCOMPARE(finished.size(), 1);
    QCOMPARE(finished.first().first().toBool(), true);
}

void TestInvoicing::filtersKeptBetweenRuns()
{
    ConfigurationManager &config = ConfigurationManager::instance();
    config.setValue(ConfigurationManager::AccountingHideSubmitted, true);
    config.setValue(ConfigurationManager::AccountingHideHold, false);
    {
        // The settings are written when the helper is destroyed, so the end of this block stands
        // for the closing of the page.
        BillingProviderHelper helper;
        QCOMPARE(helper.hideSubmitted(), true);
        QCOMPARE(helper.hideHold(), false);
        QSignalSpy submitted(&helper, &BillingProviderHelper::hideSubmittedChanged);
        QSignalSpy hold(&helper, &BillingProviderHelper::hideHoldChanged);
        helper.setHideSubmitted(false);
        helper.setHideHold(true);
        // The same value again must not signal, so one change is expected below.
        helper.setHideHold(true);
        QCOMPARE(submitted.size(), 1);
        QCOMPARE(hold.size(), 1);
        // Kept until the page closes: nothing is written before.
        QCOMPARE(config.getValue(ConfigurationManager::AccountingHideSubmitted).toBool(), true);
    }
    QCOMPARE(config.getValue(ConfigurationManager::AccountingHideSubmitted).toBool(), false);
    QCOMPARE(config.getValue(ConfigurationManager::AccountingHideHold).toBool(), true);
    BillingProviderHelper next;
    QCOMPARE(next.hideSubmitted(), false);
    QCOMPARE(next.hideHold(), true);
}

void TestInvoicing::saintJohnModel()
{
    SaintJohnParametersModel model;
    QCOMPARE(model.paymentType(), QStringLiteral("ACH"));
    QCOMPARE(model.deliveryType(), QStringLiteral("Cash on Delivery"));
    QVERIFY(model.paymentDate().isNull());
    QStringList payment, delivery;
    for (int row = 0; row < model.paymentTypeModel()->rowCount(); ++row)
        payment.append(model.paymentTypeModel()->index(row).data(ComboBoxListModel::ValueRole).toString());
    for (int row = 0; row < model.deliveryTypeModel()->rowCount(); ++row)
        delivery.append(model.deliveryTypeModel()->index(row).data(ComboBoxListModel::ValueRole).toString());
    QCOMPARE(payment, (QStringList{"ACH", "Wire", "Check", "Fuel Card", "VISA Card"}));
    QCOMPARE(delivery, (QStringList{"Cash on Delivery", "Cash at Pick-Up"}));

    QSignalSpy changed(&model, &EditModel::dataChanged);
    model.setPaymentType("Wire");
    model.setPaymentType("Wire");
    model.setPaymentDate(QDate(2027, 1, 5));
    // Three calls but two changes, as the repeated "Wire" counts for nothing.
    QCOMPARE(changed.size(), 2);
    // A new load starts from the defaults again; saving sends nothing.
    QSignalSpy loaded(&model, &EditModel::loaded);
    model.load(QStringLiteral("0"));
    // load() may finish before it returns, so the count is checked before waiting. The same holds
    // for save() below.
    QVERIFY(loaded.size() == 1 || loaded.wait(2000));
    QCOMPARE(model.paymentType(), QStringLiteral("ACH"));
    QVERIFY(model.paymentDate().isNull());
    m_server->clearJournal();
    QSignalSpy saved(&model, &EditModel::saved);
    model.save();
    QVERIFY(saved.size() == 1 || saved.wait(2000));
    QCOMPARE(saved.first().first().toBool(), true);
    // save() reports success without a request: the values live in the model and travel with the
    // submission.
    QCOMPARE(m_server->journal({}, "POST").size() + m_server->journal({}, "PUT").size(), 0);
}

// The list asks for the eight extra fields behind its columns; unsent orders come
// up checked until a mark of the user's says otherwise, also after a reload; the
// selections, the total and the id readers follow the checked rows.
void TestInvoicing::accountingList()
{
    const qint64 own = company("Accounting List Freight");
    const QJsonObject sent{{"emailSentDate", "2026-11-02T10:00:00.000Z"}};
    // The four orders cover the cases of the defaults: unsent factoring with a charge, already
    // sent direct, no billing type, and delivered but not yet invoiced.
    const qint64 factoring = accountingOrder(own, {{"status", "Invoiced"}, {"billingType", "Factoring"}, {"rate", 100},
                                                   {"driverId", 1}, {"coDriverId", 2}, {"carrierId", 3}, {"billCustomerId", m_withDebtor}},
                                           20.5);
    const qint64 direct = accountingOrder(own, {{"status", "Invoiced"}, {"billingType", "Direct"}, {"rate", 200}, {"emailSentDate", sent.value("emailSentDate")}});
    const qint64 none = accountingOrder(own, {{"status", "Invoiced"}, {"billingType", "None"}, {"rate", 50}});
    const qint64 delivered = accountingOrder(own, {{"status", "Delivered"}, {"billingType", "Direct"}, {"rate", 10}});
    std::unique_ptr<OrdersAccountingListModel> model = accountingModel(own);
    QVERIFY(model);
    // Watches the model through the whole test and turns a breach of the item model rules, such as
    // a wrong row signal, into a test failure.
    QAbstractItemModelTester tester(model.get(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    QVERIFY(loaded(*model));
    QCOMPARE(model->rowCount(), 4);

    const QJsonArray lists = m_server->journal("orders-accounting/list", "GET");
    QCOMPARE(lists.size(), 1);
    QString fields;
    for (const auto &[key, value] : StandInServer::queryOf(lists.first())) {
        if (key == QLatin1String("fields"))
            fields = value;
    }
    // The shown columns, then the extras, as the rows hold them.
    QVERIFY2(fields.startsWith("id,") && fields.endsWith(",emailSentDate,ordersTotal,driverId,coDriverId,carrierId,billCustomerId,invoicingCompanyId,billingType"),
             qPrintable(fields));
    QCOMPARE(model->providersPath(), QStringLiteral("orders-accounting/factoring-provider"));

    const int f = rowOf(*model, factoring), d = rowOf(*model, direct), n = rowOf(*model, none), l = rowOf(*model, delivered);
    QCOMPARE(model->isChecked(f), true);
    QCOMPARE(model->isChecked(d), false);
    QCOMPARE(model->isChecked(n), true);
    QCOMPARE(model->isChecked(l), true);
    // 120.5 for the factoring order with its charge, 50 without a billing type and 10 for the
    // delivered one. The 200 of the sent order is unchecked and does not count.
    QCOMPARE(model->submitTotalAmount(), 180.5);
    // An order with the billing type None counts in the total but belongs to neither selection.
    QCOMPARE(model->selectedFactoringOrders(), QStringList{QString::number(factoring)});
    QCOMPARE(model->selectedDirectOrders(), QStringList{QString::number(delivered)});
    QCOMPARE(model->driverId(f), QStringLiteral("1"));
    QCOMPARE(model->coDriverId(f), QStringLiteral("2"));
    QCOMPARE(model->carrierId(f), QStringLiteral("3"));
    QCOMPARE(model->customerId(f), QString::number(m_withDebtor));
    QCOMPARE(model->companyId(f), QString::number(own));
    QCOMPARE(model->driverId(d), QString());
    // Row numbers outside the list, before the first and behind the last, give an empty text.
    QCOMPARE(model->driverId(-1), QString());
    QCOMPARE(model->driverId(model->rowCount()), QString());

    // Both marks go against the defaults, one sent order checked and one unsent order unchecked,
    // so the reload below can tell a kept mark from a default.
    model->setChecked(d, true);
    model->setChecked(f, false);
    QVERIFY(loaded(*model));
    QCOMPARE(model->isChecked(rowOf(*model, factoring)), false);
    QCOMPARE(model->isChecked(rowOf(*model, direct)), true);
    // The direct order's 200 has come in and the factoring order's 120.5 has gone out: 200 + 50 +
    // 10.
    QCOMPARE(model->submitTotalAmount(), 260.0);
    QCOMPARE(model->selectedFactoringOrders(), QStringList());
    QStringList directs{QString::number(delivered), QString::number(direct)};
    // The selection follows the order of the rows, which the test does not fix, so the expected
    // list is turned to match.
    if (rowOf(*model, direct) < rowOf(*model, delivered))
        std::reverse(directs.begin(), directs.end());
    QCOMPARE(model->selectedDirectOrders(), directs);
    // The page reads the same in one call.
    const QVariantMap values = model->submitValues();
    QCOMPARE(values.value("count").toInt(), int(model->checkedIdList().size()));
    QCOMPARE(values.value("total").toDouble(), 260.0);
    QCOMPARE(values.value("factoring").toStringList(), QStringList());
    QCOMPARE(values.value("direct").toStringList(), directs);

    // A first row without the extras: no selection, nothing checked by default.
    model->uncheckAll();
    model->setRows({QList<QVariant>(model->columnCount() + 7, QVariant())});
    QCOMPARE(model->checkedIdList(), QStringList());
    model->setChecked(0, true);
    QCOMPARE(model->selectedFactoringOrders(), QStringList());
    QCOMPARE(model->selectedDirectOrders(), QStringList());
}

void TestInvoicing::accountingRowsAsSent_data()
{
    QTest::addColumn<QJsonObject>("row");
    QTest::addColumn<bool>("checked");
    QTest::addColumn<double>("total");
    QTest::addColumn<int>("billingType");   // 1 factoring, 2 direct, 0 neither
    QTest::addColumn<QString>("files");
    QTest::newRow("unsent factoring") << QJsonObject{{"ordersTotal", 12.5}, {"billingType", "Factoring"}, {"filesTypes", "POD,BOL"}}
                                      << true << 12.5 << 1 << "POD, BOL";
    // A sent order comes up unchecked, so its 7 is missing from the total and it is in no
    // selection, although its billing type is Direct.
    QTest::newRow("sent direct") << QJsonObject{{"emailSentDate", "2026-11-01T10:00:00.000Z"}, {"ordersTotal", 7}, {"billingType", "Direct"}}
                                 << false << 0.0 << 0 << "";
    QTest::newRow("blank date") << QJsonObject{{"emailSentDate", ""}, {"ordersTotal", 3}} << true << 3.0 << 0 << "";
    // Only a value that reads as a real date and time counts as sent. A number, words, February 30
    // or minute 60 leave the order unsent and therefore checked.
    QTest::newRow("date as a number") << QJsonObject{{"emailSentDate", 42}} << true << 0.0 << 0 << "";
    QTest::newRow("date as words") << QJsonObject{{"emailSentDate", "last week"}} << true << 0.0 << 0 << "";
    QTest::newRow("date of no real day") << QJsonObject{{"emailSentDate", "2026-02-30T10:00:00.000Z"}} << true << 0.0 << 0 << "";
    QTest::newRow("date of no real time") << QJsonObject{{"emailSentDate", "2026-11-01T10:60:00.000Z"}} << true << 0.0 << 0 << "";
    QTest::newRow("date without milliseconds") << QJsonObject{{"emailSentDate", "2026-11-01T10:00:00Z"}} << false << 0.0 << 0 << "";
    QTest::newRow("date with an offset") << QJsonObject{{"emailSentDate", "2026-11-01T10:00:00.000-06:00"}} << false << 0.0 << 0 << "";
    QTest::newRow("total as text") << QJsonObject{{"ordersTotal", "12.25"}} << true << 12.25 << 0 << "";
    QTest::newRow("total no number") << QJsonObject{{"ordersTotal", "abc"}} << true << 0.0 << 0 << "";
    // The text converts to infinity, which would spoil the whole sum, so it counts as 0.
    QTest::newRow("total not finite") << QJsonObject{{"ordersTotal", "inf"}} << true << 0.0 << 0 << "";
    QTest::newRow("total as an object") << QJsonObject{{"ordersTotal", QJsonObject{{"a", 1}}}} << true << 0.0 << 0 << "";
    // Only the exact names Factoring and Direct put an order into a selection. Another case, a
    // code or a qualified name leaves it out, though it stays checked.
    QTest::newRow("billing type lower case") << QJsonObject{{"billingType", "factoring"}} << true << 0.0 << 0 << "";
    QTest::newRow("billing type as a code") << QJsonObject{{"billingType", 1}} << true << 0.0 << 0 << "";
    QTest::newRow("billing type qualified") << QJsonObject{{"billingType", "BillingType::Direct"}} << true << 0.0 << 0 << "";
    QTest::newRow("billing type none") << QJsonObject{{"billingType", "None"}} << true << 0.0 << 0 << "";
    QTest::newRow("billing type unknown") << QJsonObject{{"billingType", "Prepaid"}} << true << 0.0 << 0 << "";
    // Each name is trimmed and shown by its label. The unknown one leaves its place empty, hence
    // the two commas in a row.
    QTest::newRow("files with blanks and unknown names") << QJsonObject{{"filesTypes", " POD , Nope ,ScaleTicket"}} << true << 0.0 << 0
                                                         << "POD, , Scale Ticket";
    QTest::newRow("files as a number") << QJsonObject{{"filesTypes", 7}} << true << 0.0 << 0 << "";
    QTest::newRow("no extras at all") << QJsonObject() << true << 0.0 << 0 << "";
}

// Rows as a server might send them, missing or of the wrong type, through a
// scripted list answer: the fallbacks of the checks, the total, the selections
// and the file kinds column.
void TestInvoicing::accountingRowsAsSent()
{
    QFETCH(QJsonObject, row);
    QFETCH(bool, checked);
    QFETCH(double, total);
    QFETCH(int, billingType);
    QFETCH(QString, files);
    // The selections below are expected to name this id.
    row.insert("id", 4711);
    // Twice: the filter may already have sent a request that the explicit select replaces.
    const QJsonObject reply{{"body", QJsonObject{{"items", QJsonArray{row}}, {"total", 1}}}};
    m_server->script("GET", "orders-accounting/list", {reply, reply});
    std::unique_ptr<OrdersAccountingListModel> model = accountingModel(1, true);
    QAbstractItemModelTester tester(model.get(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    QVERIFY(loaded(*model));
    QCOMPARE(model->rowCount(), 1);
    QCOMPARE(model->isChecked(0), checked);
    QCOMPARE(model->submitTotalAmount(), total);
    QCOMPARE(model->selectedFactoringOrders(), billingType == 1 ? QStringList{"4711"} : QStringList());
    QCOMPARE(model->selectedDirectOrders(), billingType == 2 ? QStringList{"4711"} : QStringList());
    const int column = model->visualColumn(QStringLiteral("filesTypes"));
    QVERIFY(column >= 0);
    QCOMPARE(model->index(0, column).data().toString(), files);
}

// An order sent between two loads of the same page: its row comes up unchecked
// after the reload, in the count, the total and the selections alike.
void TestInvoicing::accountingChecksFollowAReload()
{
    const QJsonObject unsent{{"id", 4711}, {"ordersTotal", 40}, {"billingType", "Factoring"}};
    QJsonObject sent = unsent;
    sent.insert("emailSentDate", "2026-12-18T10:00:00.000Z");
    const auto answer = [](const QJsonObject &row) {
        return QJsonObject{{"body", QJsonObject{{"items", QJsonArray{row}}, {"total", 1}}}};
    };
    // One answer for each of the three loads: unsent, sent, unsent again.
    m_server->script("GET", "orders-accounting/list", {answer(unsent), answer(sent), answer(unsent)});
    std::unique_ptr<OrdersAccountingListModel> model = accountingModel(1, true);
    QVERIFY(loaded(*model));
    QCOMPARE(model->checkedIdList(), QStringList{"4711"});
    QVERIFY(loaded(*model));
    QCOMPARE(model->isChecked(0), false);
    QCOMPARE(model->checkedIdList(), QStringList());
    QCOMPARE(model->submitTotalAmount(), 0.0);
    QCOMPARE(model->selectedFactoringOrders(), QStringList());
    // The order comes back checked once it is unsent again, so a default check follows the loaded
    // row and is not remembered as a mark of the user's.
    QVERIFY(loaded(*model));
    QCOMPARE(model->isChecked(0), true);
    QCOMPARE(model->submitTotalAmount(), 40.0);
}

void TestInvoicing::accountingStatusChanges_data()
{
    QTest::addColumn<QString>("status");      // of the one order
    QTest::addColumn<bool>("checked");
    QTest::addColumn<int>("action");          // 0 complete, 1 invoice on a date, 2 invoice on delivery days, 3 roll back
    QTest::addColumn<int>("target");          // of a roll back
    QTest::addColumn<QJsonObject>("body");    // without "ids"
    QTest::addColumn<QString>("after");       // the order's status after; empty: a refused call
    QTest::addColumn<bool>("refusedLine");
    QTest::newRow("complete") << "Invoiced" << true << 0 << 0 << QJsonObject() << "Completed" << false;
    QTest::newRow("invoice on a date") << "Delivered" << true << 1 << 0 << QJsonObject{{"date", "2026-12-01"}} << "Invoiced" << false;
    QTest::newRow("invoice on delivery days") << "TONU" << true << 2 << 0 << QJsonObject{{"deliveryDateAsInvoiceDate", true}} << "Invoiced" << false;
    QTest::newRow("roll back to delivered") << "Invoiced" << true << 3 << 3 << QJsonObject{{"rollBackToStatus", "Delivered"}} << "Delivered" << false;
    QTest::newRow("roll back to invoiced") << "Completed" << true << 3 << 4 << QJsonObject{{"rollBackToStatus", "Invoiced"}} << "Invoiced" << false;
    // The server accepts the call but not the order: it ends through the finished signal, with a
    // line that names the order, and the status stays as it was.
    QTest::newRow("complete a delivered order") << "Delivered" << true << 0 << 0 << QJsonObject() << "Delivered" << true;
    // With nothing checked the request is still sent, with an empty list of ids, and ends without
    // a result line.
    QTest::newRow("nothing checked") << "Invoiced" << false << 0 << 0 << QJsonObject() << "Invoiced" << false;
    QTest::newRow("roll back to completed") << "Completed" << true << 3 << 5 << QJsonObject{{"rollBackToStatus", "Completed"}} << "" << false;
    // A number that is no status becomes an empty text in the body, and the server refuses the
    // call.
    QTest::newRow("roll back to no status") << "Completed" << true << 3 << 99 << QJsonObject{{"rollBackToStatus", ""}} << "" << false;
}

// The body of each status change, its result line by line, the failure of a
// refused call through error() only, and progress back to 0 either way.
void TestInvoicing::accountingStatusChanges()
{
    QFETCH(QString, status);
    QFETCH(bool, checked);
    QFETCH(int, action);
    QFETCH(int, target);
    QFETCH(QJsonObject, body);
    QFETCH(QString, after);
    QFETCH(bool, refusedLine);
    // Each row gets a company of its own, so its list holds only the one order.
    const qint64 own = company(QStringLiteral("Status %1").arg(QTest::currentDataTag()));
    const qint64 id = accountingOrder(own, {{"status", status}, {"realConsigneeDateFrom", "2026-11-20T15:30:00.000Z"}});
    std::unique_ptr<OrdersAccountingListModel> model = accountingModel(own);
    QVERIFY(loaded(*model));
    QCOMPARE(model->rowCount(), 1);
    if (!checked)
        model->setChecked(0, false);
    QList<int> progress;
    connect(model.get(), &OrdersAccountingListModel::progressValueChanged, model.get(),
            [&] { progress.append(model->progressValue()); });
    QSignalSpy finished(model.get(), &OrdersAccountingListModel::changingStatusFinished);
    QSignalSpy failed(model.get(), &TableModel::error);
    QSignalSpy maximum(model.get(), &OrdersAccountingListModel::progressMaximumChanged);
    m_server->clearJournal();
    switch (action) {
    case 0: model->moveToCompleted(); break;
    case 1: model->moveToInvoiced(QDate(2026, 12, 1), false); break;
    // The date is passed here as well, but the expected body has only the delivery day flag: the
    // flag takes its place.
    case 2: model->moveToInvoiced(QDate(2026, 12, 1), true); break;
    default: model->rollBack(target); break;
    }
    // The maximum is announced before the request is answered, so progress can be shown from the
    // start.
    QCOMPARE(maximum.size(), 1);
    QCOMPARE(model->progressMaximum(), 100);
    QVERIFY(TestWaits::waitFor([&] { return finished.size() + failed.size() > 0; }, 10000));
    // Leaves time for a signal too many, so the counts of exactly one below mean something.
    QTest::qWait(50);

    const QJsonArray posts = m_server->journal("api/app/orders/", "POST");
    QCOMPARE(posts.size(), 1);
    QJsonObject expected = body;
    // The ids are sent as texts, and the key is there even when no order is checked.
    expected.insert("ids", checked ? QJsonArray{QString::number(id)} : QJsonArray());
    QCOMPARE(QJsonDocument::fromJson(posts.first().toObject().value("body").toString().toUtf8()).object(), expected);
    if (after.isEmpty()) {
        QCOMPARE(finished.size(), 0);
        QCOMPARE(failed.size(), 1);
        QVERIFY(!failed.first().first().toString().isEmpty());
    } else {
        QCOMPARE(failed.size(), 0);
        QCOMPARE(finished.size(), 1);
        const QString text = finished.first().first().toString();
        QCOMPARE(text.isEmpty(), !refusedLine);
        if (refusedLine)
            QVERIFY2(text.startsWith(QStringLiteral("Order %1 is Delivered").arg(id)), qPrintable(text));
    }
    // Back to 0 however it ended (job progress may or may not have arrived first).
    if (!progress.isEmpty())
        QCOMPARE(progress.last(), 0);
    QCOMPARE(model->progressValue(), 0);
    const QString stored = m_server->call("GET", QStringLiteral("orders/%1").arg(id), {}, m_admin).object().value("status").toString();
    // A refused call must leave the stored order untouched, not only report an error.
    QCOMPARE(stored, after.isEmpty() ? status : after);
}

void TestInvoicing::accountingStatusCancel_data()
{
    QTest::addColumn<bool>("named");   // the server has named the job when the user cancels
    QTest::newRow("a running job") << true;
    QTest::newRow("before the server named the job") << false;
}

// Cancel asks the job to stop and progress goes back to 0 at once; the change still
// ends exactly once, also when the cancel came before the job was named (the request
// then drops its receivers, and the end is its going); with nothing running it does nothing.
void TestInvoicing::accountingStatusCancel()
{
    QFETCH(bool, named);
    const qint64 own = company(QStringLiteral("Cancel Freight %1").arg(named));
    accountingOrder(own, {{"status", "Invoiced"}});
    std::unique_ptr<OrdersAccountingListModel> model = accountingModel(own);
    QVERIFY(loaded(*model));
    model->cancelChangingStatus();
    QCOMPARE(model->progressValue(), 0);
    // A job that takes 1.5 seconds for each step, so there is plenty of time to cancel after the
    // first progress of 30.
    QJsonObject slowJob{{"job", QJsonObject{{"queue", "orders"}, {"progress", QJsonArray{30, 60, 90}}, {"stepMs", 1500}}},
                        {"body", QJsonObject{{"errorList", QJsonArray()}}}};
    // Holds back the answer that names the job, so the cancel below comes before the client knows
    // what to stop.
    if (!named)
        slowJob.insert("delayMs", 600);
    m_server->script("POST", "orders/complete", {slowJob});
    m_server->clearJournal();
    QSignalSpy finished(model.get(), &OrdersAccountingListModel::changingStatusFinished);
    QSignalSpy failed(model.get(), &TableModel::error);
    model->moveToCompleted();
    if (named)
        QVERIFY(TestWaits::waitFor([&] { return model->progressValue() == 30; }, 10000));
    model->cancelChangingStatus();
    QCOMPARE(model->progressValue(), 0);
    // The job has to be stopped on the server in both cases. In the unnamed one the request can go
    // out only after the held answer has named the job, hence the wait.
    QVERIFY(TestWaits::waitFor([&] { return m_server->journal("api/app/jobs/orders/", "DELETE").size() == 1; }, 5000));
    // The change may end by either signal, but the two together must come to exactly one, which is
    // checked again after a short pause.
    QVERIFY(TestWaits::waitFor([&] { return finished.size() + failed.size() == 1; }, 10000));
    if (!named)
        QCOMPARE(failed.first().first().toString(), QStringLiteral("The status change was canceled."));
    QTest::qWait(100);
    QCOMPARE(finished.size() + failed.size(), 1);
    QCOMPARE(model->progressValue(), 0);
}

int main(int argc, char **argv)
{
    // PNG documents become PDF pages through the HTML printer.
    QtWebEngineQuick::initialize();
    QApplication app(argc, argv);
    TestInvoicing test;
    // The result is the number of failed tests, so the process ends with 0 only when none failed.
    return QTest::qExec(&test, argc, argv);
}

#include "tst_invoicing.moc"
