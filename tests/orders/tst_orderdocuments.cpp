// The order editor's files and messages, and the dispatch window's model, against
// the stand-in: approval, downloads and merges, the HEAD chain of attachments, the
// contacts and message texts handed to the sending pages, and the save steps.
#include "../network/networkfixture.h"
#include "core/db/foreignkey.h"
#include "core/network/httprequest.h"
#include "core/network/httpresult.h"
#include "editmodelwaits.h"
#include "gui/models/orders/orderdispatchmodel.h"
#include "gui/models/orders/orderfileslisthttpmodel.h"
#include "gui/models/orders/ordermodel.h"
#include "gui/models/tables/httptablemodel.h"
#include "temporaryhome.h"
#include "testwaits.h"

#include <QAbstractItemModelTester>
#include <QBuffer>
#include <QFile>
#include <QJsonArray>
#include <QPdfDocument>
#include <QPdfWriter>
#include <QPainter>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// Id of the order that most tests open. Several scripts and expected paths below spell it out as
// "orders/2", so a new value here has to be carried into those strings as well.
const QString kOrder = QStringLiteral("2");

// What a sending page would be told, one line per signal, in order.
struct SignalLog
{
    // One list for several signals, so a test can compare the order across signals as well as the
    // values. Separate spies would show only the order within one signal.
    QStringList lines;

    // The connections hold a pointer to this log and have no context object, so they last as long
    // as the model. Keep the log where it is, neither moved nor copied, while the model can still
    // emit.
    void watch(OrderModel &model)
    {
        QObject::connect(&model, &OrderModel::addUrl, [this](const QString &name, const QString &url, uint size) {
            lines << QStringLiteral("url:%1|%2|%3").arg(name, url).arg(size);
        });
        watchContacts(model);
        QObject::connect(&model, &OrderModel::addChatMessage, [this](uint driver, const QString &text) {
            lines << QStringLiteral("chat:%1|%2").arg(driver).arg(text);
        });
    }

    // A template because OrderModel and OrderDispatchModel are both watched here. Each has its own
    // four signals of these names, and a model that lacks one of them fails to compile. Addresses
    // and message texts get different prefixes, "email:" and "emailText:", so that filtering for
    // one does not match the other.
    template<typename Model>
    void watchContacts(Model &model)
    {
        QObject::connect(&model, &Model::addEmailContact, [this](const QString &email, const QString &name) {
            lines << QStringLiteral("email:%1|%2").arg(email, name);
        });
        QObject::connect(&model, &Model::addPhoneContact, [this](const QString &phone, const QString &name) {
            lines << QStringLiteral("phone:%1|%2").arg(phone, name);
        });
        // The text is appended, not passed through arg(), so a message with a percent sign and a
        // digit in it is logged unchanged.
        QObject::connect(&model, &Model::addEmailMessage, [this](const QString &text) { lines << QStringLiteral("emailText:") + text; });
        QObject::connect(&model, &Model::addTextMessage, [this](const QString &text) { lines << QStringLiteral("text:") + text; });
    }
};

// Draws the title on a single page and returns the finished PDF as bytes, without touching the
// disk. A scripted merge reply carries it as its body.
QByteArray onePagePdf(const QString &title)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    QPainter painter(&writer);
    painter.drawText(QPointF(100, 100), title);
    // Ending the painter makes the writer finish the document. Without it the bytes would be
    // copied on return before the PDF is complete.
    painter.end();
    return bytes;
}

// Counts the pages by really parsing the file, so a damaged or half-written download is noticed
// too. A file that does not load gives -1, which cannot be mistaken for a page count.
int pdfPages(const QString &path)
{
    QPdfDocument document;
    if (document.load(path) != QPdfDocument::Error::None)
        return -1;
    return document.pageCount();
}

} // namespace

// Drives the models against one server that lives for the whole run, while each test opens its own
// client session. A test usually prepares the server with direct administrator calls or scripted
// replies, clears the journal, runs one model step, and then compares the signals, the journal and
// the written files. Changes made to the server's data, such as approvals and generated documents,
// are not undone by init(), so tests read the file ids afresh instead of assuming them.
class TestOrderDocuments : public QObject
{
    Q_OBJECT

    std::unique_ptr<TemporaryHome> home;
    // Declared after the home, so it is destroyed before it: members go in reverse order, and the
    // temporary home still exists while the server shuts down.
    std::unique_ptr<StandInServer> server;
    // Session headers for direct calls to the server. They bypass the models under test, so
    // preparing and checking data does not depend on the code being tested, nor on the user the
    // client is signed in as.
    QList<StandInServer::Header> admin;

    // The requests of a method whose path holds part, as "path?query" lines.
    QStringList requestLines(const QString &part, const QByteArray &method = "GET") const
    {
        QStringList lines;
        for (const QJsonValue &entry : server->journal(part, method)) {
            QStringList items;
            // A key that occurs twice is expected to give two items, so a look-up of two drivers
            // reads "ids=7&ids=9" and its order can be compared.
            for (const auto &[key, value] : StandInServer::queryOf(entry))
                items << key + u'=' + value;
            // Keeps what follows the last "/api/app/", so expected lines need neither host nor
            // prefix: a path ending in "/api/app/orders/2/files/merge" becomes
            // "orders/2/files/merge".
            const QString path = entry.toObject().value("path").toString().section(QStringLiteral("/api/app/"), -1);
            lines << (items.isEmpty() ? path : path + u'?' + items.join(u'&'));
        }
        return lines;
    }
    // The ids of the order's files, newest first, as the stand-in lists them.
    QStringList fileIdsOf(const QString &order) const
    {
        QStringList ids;
        for (const QJsonValue &row :
             server->call("GET", QStringLiteral("orders/%1/files/list").arg(order), {}, admin).object().value("items").toArray())
            ids << QString::number(row.toObject().value("id").toInteger());
        return ids;
    }
    // Loads the model's files table and checks the rows with these ids.
    bool loadFiles(OrderModel &model, const QStringList &checked) const
    {
        auto *files = qobject_cast<HttpTableModel *>(model.filesModel());
        if (!files)
            return false;
        // The spy is in place before select(), and no event loop runs between select() and wait(),
        // so a reply that comes through the loop is not missed.
        QSignalSpy loaded(files, &HttpTableModel::rowsLoaded);
        files->select();
        if (!loaded.wait(10000))
            return false;
        // Sets every row, not just the wanted ones, so check marks from an earlier load are
        // removed.
        for (int row = 0; row < files->rowCount(); ++row)
            files->setChecked(row, checked.contains(files->rowId(row)));
        // Catches an id that the table does not hold: with two ids asked for and only one found, 1
        // differs from 2 and the caller's QVERIFY fails.
        return files->checkedIdList().size() == checked.size();
    }
    // Waits for one round trip after the calls made so far: the replies of
    // anything they sent have been handled, or nothing was sent.
    void settle() const
    {
        // The request owns itself once auto-delete is set, so there is no delete here. It always
        // asks for kOrder, even in the dispatch tests that work on order 5. The call lands in the
        // journal too, but its path "orders/2" does not match the narrower parts the tests search
        // for, such as "/files/".
        auto *request = new HttpRequest;
        request->setAutoDelete(true);
        QSignalSpy done(request, &HttpRequest::finished);
        request->get(QStringLiteral("orders/%1").arg(kOrder));
        // A failure here returns only from settle(). The test is marked as failed, but its
        // remaining lines still run.
        QVERIFY(done.wait(10000));
        // One reply may queue further calls, so the events are handled several times over. A
        // single pass could leave a late signal unseen, and a check that nothing more was emitted
        // would pass too early.
        for (int pass = 0; pass < 20; ++pass)
            QCoreApplication::processEvents();
    }

private slots:
    // Qt Test runs these slots in the order declared and pairs each test with the slot of the same
    // name ending in _data. The order has an effect: generatedDocuments() adds files to order 2,
    // which the tests after it then find there.
    void initTestCase();
    void init();
    void approveFile_data();
    void approveFile();
    void downloadFiles_data();
    void downloadFiles();
    void mergeProgressAndCancel();
    void sendFiles_data();
    void sendFiles();
    void messages_data();
    void messages();
    void generatedDocuments_data();
    void generatedDocuments();
    void dispatchLoad_data();
    void dispatchLoad();
    void dispatchSteps_data();
    void dispatchSteps();
    void demoWalk();
};

void TestOrderDocuments::initTestCase()
{
    // The home comes first, so that it exists before the server starts and the client is prepared.
    home = std::make_unique<TemporaryHome>();
    server = std::make_unique<StandInServer>();
    QVERIFY2(server->isRunning(), qPrintable(server->errorString()));
    prepareClientFor(*server);
    admin = StandInServer::sessionHeaders(server->signIn(QLatin1String(StandInServer::kAdministrator),
                                                         server->demoPassword(),
                                                         QLatin1String(StandInServer::kFreightTenant)));
    // No headers means that the sign-in failed. When initTestCase() fails, Qt Test skips the
    // tests, which gives one clear cause instead of a failure in each of them.
    QVERIFY(!admin.isEmpty());
}

// Runs before every data row, not just once per test function. Without it a scripted reply left
// over from one row could answer the next, and the journal counts would include earlier requests.
void TestOrderDocuments::init()
{
    server->clearScripts();
    server->clearJournal();
}

// --- files ---

void TestOrderDocuments::approveFile_data()
{
    // The row count is known only after the table has loaded, so -2 stands for it here and is
    // replaced in the test.
    QTest::addColumn<int>("row");   // -2: the row count; 0: the file's own row
    QTest::addColumn<bool>("approvedBefore");
    QTest::addColumn<QString>("action");   // empty: nothing is sent

    // This row and the next lie just outside the valid range, one below the first row and one past
    // the last. Both must leave the server untouched although the file id itself is valid.
    QTest::newRow("row -1") << -1 << true << QString();
    QTest::newRow("row count") << -2 << true << QString();
    QTest::newRow("approved file is rejected") << 0 << true << QStringLiteral("reject");
    QTest::newRow("unapproved file is approved") << 0 << false << QStringLiteral("approve");
}

// First puts the file into a known state on the server, then lets the model flip it. With
// approvedBefore false the set-up posts "reject", the model has to post "approve", and after the
// reload the row must read as approved.
void TestOrderDocuments::approveFile()
{
    QFETCH(int, row);
    QFETCH(bool, approvedBefore);
    QFETCH(QString, action);

    ClientSession session(*server);
    QVERIFY(session.signIn(*server));
    const QString id = fileIdsOf(kOrder).value(0);
    QVERIFY(!id.isEmpty());
    // Done for the out-of-range rows as well, so no row depends on the state that the one before
    // it left behind.
    QCOMPARE(server->call("POST", QStringLiteral("orders/2/files/%1/%2").arg(id, approvedBefore ? "approve" : "reject"),
                          "{}", admin).status, 200);
    OrderModel model;
    model.setItemId(kOrder);
    // Watches the table through the load and the reload, and fails the test if its signals and row
    // counts contradict each other.
    QAbstractItemModelTester tester(model.filesModel());
    QVERIFY(loadFiles(model, {}));
    auto *files = qobject_cast<HttpTableModel *>(model.filesModel());
    QVERIFY(files);
    int target = row == -2 ? files->rowCount() : row;
    if (row == 0) {
        // The file's row is searched by id instead of assumed, since the id came from the server's
        // own list and the table may sort differently.
        while (target < files->rowCount() && files->rowId(target) != id)
            ++target;
        QVERIFY(target < files->rowCount());
        QCOMPARE(model.isFileApproved(target), approvedBefore);
    }
    // The set-up call above is itself a POST below "/files/". Left in the journal, it would break
    // both the count of 0 and the single expected line.
    server->clearJournal();
    QSignalSpy reloaded(files, &HttpTableModel::rowsLoaded);
    model.approveFile(id, target);
    // With no request there is no signal to wait for, so settle() gives a wrongly sent one the
    // time to show up in the journal.
    if (action.isEmpty()) {
        settle();
        QCOMPARE(server->journal(QStringLiteral("/files/"), "POST").size(), 0);
        return;
    }
    QVERIFY(reloaded.wait(10000));
    QCOMPARE(requestLines(QStringLiteral("/files/"), "POST"), QStringList{QStringLiteral("orders/2/files/%1/%2").arg(id, action)});
    // Read after the reload, at the same row: the expected value is the opposite of the one set
    // up.
    QCOMPARE(model.isFileApproved(target), !approvedBefore);
}

void TestOrderDocuments::downloadFiles_data()
{
    QTest::addColumn<int>("checked");      // how many of the order's files are checked
    QTest::addColumn<bool>("byId");        // the first file named by its id
    QTest::addColumn<QString>("target");   // "missing/x.pdf": a folder that is not there
    QTest::addColumn<bool>("emptyReply");
    QTest::addColumn<int>("pages");        // of the written file; -1: none written
    QTest::addColumn<QString>("error");

    QTest::newRow("one by id") << 0 << true << QStringLiteral("one.pdf") << false << 1 << QString();
    QTest::newRow("one checked, no merge") << 1 << false << QStringLiteral("one.pdf") << false << 1 << QString();
    // The name has two dots on purpose. The file is written under the full name, while the merge
    // request must carry only "two", the part before the first dot.
    QTest::newRow("two checked merge") << 2 << false << QStringLiteral("two.v1.pdf") << false << 2 << QString();
    QTest::newRow("three with a picture") << 3 << false << QStringLiteral("all.pdf") << false << 3 << QString();
    // An empty body is not an error: no file appears and no message is shown, yet the download
    // still counts as finished.
    QTest::newRow("empty bytes write nothing") << 0 << true << QStringLiteral("empty.pdf") << true << -1 << QString();
    // The folder "missing" is not created, so the file cannot be opened for writing. The message
    // gives the file name without its folder.
    QTest::newRow("unwritable target") << 0 << true << QStringLiteral("missing/x.pdf") << false << -1
                                       << QStringLiteral("Can not write file 'x.pdf'");
    QTest::newRow("merge to an unwritable target") << 2 << false << QStringLiteral("missing/y.pdf") << false << -1
                                                   << QStringLiteral("Can not write file 'y.pdf'");
}

// Runs one download through the branch its row selects: a file named by id, a single checked file,
// or a merge of several. The finished signal must come exactly once in each case, also when
// writing fails, and the view must be enabled again.
void TestOrderDocuments::downloadFiles()
{
    QFETCH(int, checked);
    QFETCH(bool, byId);
    QFETCH(QString, target);
    QFETCH(bool, emptyReply);
    QFETCH(int, pages);
    QFETCH(QString, error);

    ClientSession session(*server);
    QVERIFY(session.signIn(*server));
    // The demo order's files, oldest first: two PDFs and a photo.
    QStringList ids = fileIdsOf(kOrder);
    // The server lists the newest first. Reversed, the first ids remain the demo files even when
    // other files have been added to the order since, and ids.first() is a PDF whose pages can be
    // counted.
    std::reverse(ids.begin(), ids.end());
    QVERIFY(ids.size() >= 3);
    OrderModel model;
    model.setItemId(kOrder);
    // With checked at 0 this loads the table without any check mark, so the rows that name a file
    // by id cannot succeed through a checked one.
    QVERIFY(loadFiles(model, ids.mid(0, checked)));
    if (emptyReply)
        server->script("GET", QStringLiteral("orders/2/files/%1/file").arg(ids.first()),
                       {QJsonObject{{"status", 200}, {"bodyBase64", ""}, {"contentType", "application/pdf"}}});
    QTemporaryDir folder;
    const QString path = folder.filePath(target);
    // Disabled beforehand, so the later check for true shows that the download itself enabled the
    // view again.
    model.setViewEnabled(false);
    QSignalSpy finished(&model, &OrderModel::downloadFileFinished);
    QSignalSpy errors(&model, &EditModel::error);
    // The two branches also cover both forms of target: a plain path here, and a file URL, as a
    // file dialog in QML gives it, below.
    if (byId)
        model.downloadFiles(path, ids.first());
    else
        model.downloadFiles(QUrl::fromLocalFile(path).toString());
    QVERIFY(finished.wait(10000));
    QCOMPARE(finished.size(), 1);
    QCOMPARE(errors.isEmpty() ? QString() : errors.first().first().toString(), error);
    QCOMPARE(QFile::exists(path), pages >= 0);
    // Only for rows that expect a file. The helper also returns -1, so comparing without this
    // condition would hide the difference between a missing file and a broken one.
    if (pages >= 0)
        QCOMPARE(pdfPages(path), pages);
    QCOMPARE(model.viewEnabled(), true);
    const QJsonArray merges = server->journal(QStringLiteral("orders/2/files/merge"), "POST");
    // One file is fetched directly; only two or more go through the merge, and then in a single
    // request.
    QCOMPARE(merges.size(), checked > 1 ? 1 : 0);
    if (checked > 1) {
        const QJsonObject body = StandInServer::bodyOf(merges.first());
        QCOMPARE(body.value("fileName").toString(), QFileInfo(target).fileName().section(u'.', 0, 0));
        QCOMPARE(body.value("ids").toArray().size(), checked);
    } else {
        // Holds for the failing rows too: a direct download that writes nothing still ends at 100.
        QCOMPARE(model.progressValue(), 100);
    }
}

// Starts a merge that reports its progress in steps, cancels it after the first report, and checks
// three effects: the server is told to drop the job, no finished signal comes, and no file is left
// behind.
void TestOrderDocuments::mergeProgressAndCancel()
{
    ClientSession session(*server);
    QVERIFY(session.signIn(*server));
    const QStringList ids = fileIdsOf(kOrder);
    OrderModel model;
    model.setItemId(kOrder);
    QVERIFY(loadFiles(model, ids.mid(0, 2)));
    // Nothing to download: no request, the progress stays.
    OrderModel idle;
    idle.setItemId(kOrder);
    // A second model with nothing checked. Both downloading and cancelling must do nothing here,
    // so not even a progress signal is allowed.
    QVERIFY(loadFiles(idle, {}));
    QSignalSpy idleProgress(&idle, &OrderModel::progressValueChanged);
    idle.downloadFiles(QStringLiteral("none.pdf"));
    idle.cancelFilesDownloading();
    QVERIFY(idleProgress.isEmpty());

    // The job climbs through 10, 40, 70 and 90 with a pause per step, which leaves time to cancel
    // before the reply. The reply holds a valid PDF, so a cancel without effect would really write
    // the file.
    server->script("POST", QStringLiteral("orders/2/files/merge"),
                   {QJsonObject{{"job", QJsonObject{{"queue", "order-files"}, {"progress", QJsonArray{10, 40, 70, 90}},
                                                    {"stepMs", 400}}},
                                {"status", 200},
                                {"bodyBase64", QString::fromLatin1(onePagePdf("merged").toBase64())},
                                {"contentType", "application/pdf"}}});
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("merged.pdf"));
    QSignalSpy progress(&model, &OrderModel::downloadFilesProgressChanged);
    QSignalSpy finished(&model, &OrderModel::downloadFileFinished);
    model.downloadFiles(path);
    // Compares with "at least 10" because polling may first look when a later step has already
    // arrived. The spy on the next line keeps the first value exactly.
    QTRY_VERIFY_WITH_TIMEOUT(model.progressValue() >= 10, 10000);
    QCOMPARE(progress.first().first().toInt(), 10);
    model.cancelFilesDownloading();
    // The cancel has to reach the server as a DELETE of the job. Dropping the reply on the client
    // alone would not satisfy this.
    QTRY_VERIFY_WITH_TIMEOUT(!server->journal(QStringLiteral("jobs/order-files/"), "DELETE").isEmpty(), 10000);
    settle();
    QVERIFY(finished.isEmpty());
    QVERIFY(!QFile::exists(path));
    // A second cancel finds nothing to cancel.
    server->clearJournal();
    model.cancelFilesDownloading();
    settle();
    QVERIFY(server->journal(QStringLiteral("jobs/"), "DELETE").isEmpty());
}

void TestOrderDocuments::sendFiles_data()
{
    QTest::addColumn<int>("files");                // the first n of the order's files, checked
    // Applied in the order in which the model sends the checked ids, so the first answer belongs
    // to the first file asked for.
    QTest::addColumn<QJsonArray>("heads");         // scripted HEAD answers by position; null: the stand-in's own
    QTest::addColumn<bool>("carrier");
    QTest::addColumn<QString>("user");             // who sends: the administrator when empty
    QTest::addColumn<QJsonArray>("lookup");        // scripted answers of the carrier's look-up; empty: the stand-in's own
    QTest::addColumn<QStringList>("expected");     // "url:..." lines with "%N" for the n-th file's id
    // Whether getFilesFinished comes. It tells only that the files were collected: the row with
    // the refused carrier look-up expects true together with an error.
    QTest::addColumn<bool>("finished");

    // The encoded form of a file name: the percent codes are UTF-8 bytes, so "Fr%C3%BChst" must
    // arrive as "Frühst". The length header becomes the size 12.
    const QJsonObject utf8{{"status", 200},
                           {"headers", QJsonObject{{"Content-Disposition", "attachment; filename*=UTF-8''Fr%C3%BChst%C3%BCck.pdf"},
                                                   {"Content-Length", "12"}}},
                           {"bodyBase64", ""}, {"contentType", "application/pdf"}};
    // Without a disposition header the name stays empty, and without a length the size is 0. The
    // URL is handed over all the same.
    const QJsonObject bare{{"status", 200}, {"bodyBase64", ""}, {"contentType", "application/pdf"}};
    // Two malformed headers: the folder part of "../x.pdf" must be dropped, leaving "x.pdf", and a
    // length that is not a number must count as 0.
    const QJsonObject odd{{"status", 200},
                          {"headers", QJsonObject{{"Content-Disposition", "attachment; filename=\"../x.pdf\""},
                                                  {"Content-Length", "abc"}}},
                          {"bodyBase64", ""}, {"contentType", "application/pdf"}};
    // A HEAD answer carries no message: its reason phrase is shown.
    const QJsonObject failure{{"status", 500}, {"body", QJsonObject{{"message", "Disk on fire"}}}};

    QTest::newRow("nothing checked") << 0 << QJsonArray() << false << QString() << QJsonArray() << QStringList() << true;
    QTest::newRow("UTF-8 name, no header, odd header")
        << 3 << QJsonArray{utf8, bare, odd} << false << QString() << QJsonArray()
        << QStringList{"url:Frühstück.pdf|orders/2/files/%1/file|12", "url:|orders/2/files/%2/file|0",
                       "url:x.pdf|orders/2/files/%3/file|0", "contacts"}
        << true;
    // The first file answers properly, yet no "url:" line is expected: URLs are passed on only
    // once every HEAD has succeeded, so a page does not get half of the attachments.
    QTest::newRow("failure in the middle") << 3 << QJsonArray{utf8, failure, bare} << false << QString()
                                           << QJsonArray() << QStringList{"error:Internal Server Error"} << false;
    QTest::newRow("carrier order: the carrier's address") << 1 << QJsonArray{bare} << true << QString() << QJsonArray()
                                                           << QStringList{"url:|orders/2/files/%1/file|0", "carrier"}
                                                           << true;
    // The dispatcher may not view carriers: the order's carrier comes by its look-up.
    QTest::newRow("carrier order sent by the dispatcher")
        << 1 << QJsonArray{bare} << true << QString::fromLatin1(StandInServer::kDispatcher) << QJsonArray()
        << QStringList{"url:|orders/2/files/%1/file|0", "carrier"} << true;
    QTest::newRow("carrier look-up refused: an error, no recipient")
        << 1 << QJsonArray{bare} << true << QString::fromLatin1(StandInServer::kDispatcher)
        << QJsonArray{QJsonObject{{"status", 403}, {"body", QJsonObject{{"message", "Carriers are closed"}}}}}
        << QStringList{"url:|orders/2/files/%1/file|0", "error:Carriers are closed"} << true;
}

// Collects the checked files with a chain of HEAD requests, then looks up the recipients. The
// expected lines are templates, filled in with the ids and contacts that the server holds at the
// time of the run.
void TestOrderDocuments::sendFiles()
{
    QFETCH(int, files);
    QFETCH(QJsonArray, heads);
    QFETCH(bool, carrier);
    QFETCH(QString, user);
    QFETCH(QJsonArray, lookup);
    QFETCH(QStringList, expected);
    QFETCH(bool, finished);

    ClientSession session(*server);
    QVERIFY(session.signIn(*server));
    if (!user.isEmpty()) {
        const QJsonObject granted =
            server->signIn(user, server->demoPassword(), QLatin1String(StandInServer::kFreightTenant));
        QVERIFY(!granted.isEmpty());
        // Replaces the tokens in the session already signed in, so the model's requests run as the
        // other user. The direct calls below still use the administrator's headers.
        session.manager()->setTokens(granted.value(QStringLiteral("token")).toObject());
    }
    QStringList ids = fileIdsOf(kOrder);
    const QJsonObject order = server->call("GET", QStringLiteral("orders/2"), {}, admin).object();
    OrderModel model;
    model.setItemId(kOrder);
    model.setDriverId(QString::number(order.value("driverId").toInteger()));
    model.setCoDriverId(QString::number(order.value("coDriverId").toInteger()));
    // A missing co-driver would read as 0. The contacts are expected from two drivers, so the test
    // stops here if the demo order does not have both.
    QVERIFY(model.coDriverId() != QLatin1String("0"));
    if (carrier)
        model.setCarrierId(QStringLiteral("1"));
    QVERIFY(loadFiles(model, ids.mid(0, files)));
    // Read back from the table because the model sends in this order, which can differ from the
    // server's list. The scripts, the placeholders and the expected HEAD requests all rely on it.
    ids = model.filesModel()->checkedIdList();
    for (int i = 0; i < heads.size(); ++i)
        server->script("HEAD", QStringLiteral("orders/2/files/%1/file").arg(ids.at(i)), {heads.at(i)});
    if (!lookup.isEmpty())
        server->script("GET", QStringLiteral("carriers/list/search"), lookup);

    // The contacts the stand-in gives: the order's drivers, or the carrier.
    QStringList contacts;
    if (carrier) {
        const QJsonObject row = server->call("GET", QStringLiteral("carriers/1"), {}, admin).object();
        contacts << QStringLiteral("email:%1|%2").arg(row.value("email").toString(), row.value("name").toString());
    } else {
        const QJsonArray rows = server->call("GET", QStringLiteral("drivers/short-list?ids=%1&ids=%2")
                                                        .arg(model.driverId(), model.coDriverId()),
                                             {}, admin).json().array();
        QCOMPARE(rows.size(), 2);
        for (const QJsonValue &row : rows)
            contacts << QStringLiteral("email:%1|%2").arg(row["email"].toString(), row["name"].toString());
    }
    QStringList want;
    // A copy of each line, since the placeholders are replaced in place. The words "contacts" and
    // "carrier" stand for however many e-mail lines were collected above.
    for (QString line : std::as_const(expected)) {
        if (line == QLatin1String("contacts") || line == QLatin1String("carrier")) {
            want << contacts;
            continue;
        }
        // The doubled percent sign survives arg(): for i = 0 the pattern becomes "%1", which is
        // then replaced by the first id.
        for (int i = 0; i < ids.size(); ++i)
            line.replace(QStringLiteral("%%1").arg(i + 1), ids.at(i));
        want << line;
    }
    // Cleared only after the contacts were read. Those direct look-ups would otherwise be counted
    // as requests of the model.
    server->clearJournal();

    SignalLog log;
    log.watch(model);
    connect(&model, &EditModel::error, this, [&log](const QString &text) { log.lines << QStringLiteral("error:") + text; });
    QSignalSpy collected(&model, &OrderModel::getFilesFinished);
    QSignalSpy waiting(&model, &OrderModel::waitForFileChanged);
    model.setViewEnabled(false);
    model.sendFile();
    // The waiting state must be set before sendFile() returns, so that a page can show it at once.
    // With no file checked there may be nothing to wait for.
    QVERIFY(model.waitForFile() || files == 0);
    QTRY_COMPARE_WITH_TIMEOUT(log.lines, want, 10000);
    settle();
    // Compared again after settling. The first comparison passes as soon as the lines match, and
    // for an empty list that is at once, so only this one catches a line that comes too late or
    // too often.
    QCOMPARE(log.lines, want);
    QCOMPARE(collected.size(), finished ? 1 : 0);
    QCOMPARE(model.waitForFile(), false);
    // On success the model leaves the view as it was, here disabled; after a failure it enables
    // it, so the user can go on.
    QCOMPARE(model.viewEnabled(), finished ? false : true);
    // HEAD strictly one after another, in the order of the ids, up to the failure.
    QStringList sentHeads = requestLines(QStringLiteral("/files/"), "HEAD");
    QStringList expectedHeads;
    // In the failing row the second answer is the bad one, so two requests are expected and the
    // third file is not asked for.
    for (int i = 0; i < ids.size() && (finished || i < 2); ++i)
        expectedHeads << QStringLiteral("orders/2/files/%1/file").arg(ids.at(i));
    QCOMPARE(sentHeads, expectedHeads);
    if (carrier) {
        // An order with a carrier writes to the carrier only, although its two drivers are set as
        // well.
        QCOMPARE(server->journal(QStringLiteral("drivers/short-list"), "GET").size(), 0);
        const QJsonArray lookups = server->journal(QStringLiteral("carriers"), "GET");
        QCOMPARE(lookups.size(), 1);
        // The status shows that the dispatcher's look-up was really granted, not refused and
        // hidden. Rows with a scripted refusal are left out.
        if (lookup.isEmpty())
            QCOMPARE(lookups.first().toObject().value("status").toInt(), 200);
    }
}

void TestOrderDocuments::messages_data()
{
    QTest::addColumn<QString>("operation");
    // Five strings by position, as the test hands them to the setters. Both an empty string and
    // "0" occur as "no driver".
    QTest::addColumn<QStringList>("fields");       // driver, co-driver, truck, carrier, carrier driver phone
    QTest::addColumn<QJsonObject>("contacts");     // the scripted short-list answer; empty: none scripted
    QTest::addColumn<QJsonObject>("message");      // the scripted template answer
    QTest::addColumn<QStringList>("emitted");
    QTest::addColumn<QStringList>("requests");

    // The two rows differ in sendPayUnit, so the requested template shows whose row was used.
    const QJsonArray both{QJsonObject{{"id", 7}, {"name", "Ann Ruiz"}, {"email", "ann@drivers.example"},
                                      {"phoneNumber", "+13125550107"}, {"sendPayUnit", true}},
                          QJsonObject{{"id", 9}, {"name", "Bo Chen"}, {"email", "bo@drivers.example"},
                                      {"phoneNumber", "+13125550109"}, {"sendPayUnit", false}}};
    const QJsonObject drivers{{"status", 200}, {"body", both}};
    const QJsonObject coDriverOnly{{"status", 200}, {"body", QJsonArray{both.at(1)}}};
    const QJsonObject lookupFails{{"status", 500}, {"body", QJsonObject{{"message", "down"}}}};
    const QJsonObject missingKeys{{"status", 200}, {"body", QJsonArray{QJsonObject{{"id", 7}}}}};
    const QJsonObject text{{"status", 200}, {"body", QJsonArray{QJsonObject{{"message", "Load 42 at Dock 1"}}}}};
    const QJsonObject textFails{{"status", 400}, {"body", QJsonObject{{"message", "busy"}}}};
    const QJsonObject notJson{{"status", 200}, {"body", "<html>oops</html>"}, {"contentType", "text/html"}};
    const QString ids = QStringLiteral("drivers/short-list?ids=7&ids=9");
    const QString payTrue = QStringLiteral("orders/2/message-template?sendPayUnit=true");
    const QString payFalse = QStringLiteral("orders/2/message-template?sendPayUnit=false");
    const QStringList driverAndCo{"7", "9", "", "", ""};

    QTest::newRow("email, driver and co-driver")
        << "email" << driverAndCo << drivers << text
        << QStringList{"email:ann@drivers.example|Ann Ruiz", "email:bo@drivers.example|Bo Chen", "emailText:Load 42 at Dock 1"}
        << QStringList{ids, payTrue};
    // Driver 9 comes second in the answer and has the pay switched off. Addresses follow the order
    // of the answer, while the pay flag follows the driver's id, so taking the first row would
    // wrongly ask for true.
    QTest::newRow("email, the driver's own row decides the pay")
        << "email" << QStringList{"9", "7", "", "", ""} << drivers << text
        << QStringList{"email:ann@drivers.example|Ann Ruiz", "email:bo@drivers.example|Bo Chen", "emailText:Load 42 at Dock 1"}
        << QStringList{"drivers/short-list?ids=9&ids=7", payFalse};
    // The co-driver still gets an address, but without a main driver no template is requested, as
    // the single expected request shows.
    QTest::newRow("email, co-driver only: no text")
        << "email" << QStringList{"0", "9", "", "", ""} << coDriverOnly << text
        << QStringList{"email:bo@drivers.example|Bo Chen"} << QStringList{"drivers/short-list?ids=9"};
    QTest::newRow("email, carrier order without drivers: nothing")
        << "email" << QStringList{"", "", "", "4", "+17735550160"} << drivers << text << QStringList() << QStringList();
    // A failed look-up does not stop the message: no address is given, and the pay falls back to
    // false.
    QTest::newRow("email, failed look-up: text without the pay")
        << "email" << driverAndCo << lookupFails << text << QStringList{"emailText:Load 42 at Dock 1"}
        << QStringList{ids, payFalse};
    QTest::newRow("email, rows missing keys")
        << "email" << driverAndCo << missingKeys << text << QStringList{"email:|", "emailText:Load 42 at Dock 1"}
        << QStringList{ids, payFalse};
    // An empty text is still emitted, so a page waiting for the text gets its answer even when the
    // template fails.
    QTest::newRow("email, template fails: empty text")
        << "email" << driverAndCo << drivers << textFails
        << QStringList{"email:ann@drivers.example|Ann Ruiz", "email:bo@drivers.example|Bo Chen", "emailText:"}
        << QStringList{ids, payTrue};
    QTest::newRow("email, template not JSON: empty text")
        << "email" << QStringList{"7", "", "", "", ""} << QJsonObject{{"status", 200}, {"body", QJsonArray{both.at(0)}}}
        << notJson << QStringList{"email:ann@drivers.example|Ann Ruiz", "emailText:"}
        << QStringList{"drivers/short-list?ids=7", payTrue};
    // The truck decides: with one set, the drivers' phones are used and the carrier's phone is
    // left aside.
    QTest::newRow("sms, truck and carrier: the drivers' phones")
        << "sms" << QStringList{"7", "9", "3", "4", "+17735550160"} << drivers << text
        << QStringList{"phone:+13125550107|Ann Ruiz", "phone:+13125550109|Bo Chen", "text:Load 42 at Dock 1"}
        << QStringList{ids, payTrue};
    QTest::newRow("sms, truck with a co-driver only")
        << "sms" << QStringList{"", "9", "3", "", ""} << coDriverOnly << text
        << QStringList{"phone:+13125550109|Bo Chen"} << QStringList{"drivers/short-list?ids=9"};
    QTest::newRow("sms, carrier only")
        << "sms" << QStringList{"", "", "", "4", "+17735550160"} << QJsonObject() << text
        << QStringList{"phone:+17735550160|Luis Ortega", "text:Load 42 at Dock 1"} << QStringList{payFalse};
    QTest::newRow("sms, carrier without a phone")
        << "sms" << QStringList{"", "", "", "4", ""} << QJsonObject() << text << QStringList{"text:Load 42 at Dock 1"}
        << QStringList{payFalse};
    // Drivers alone are not enough for a text message. Without a truck or a carrier not even the
    // look-up is sent.
    QTest::newRow("sms, neither truck nor carrier") << "sms" << driverAndCo << drivers << text << QStringList()
                                                    << QStringList();
    // Driver 9 has the pay switched off in the rows above, yet chat asks for true and makes no
    // look-up.
    QTest::newRow("chat, always with the pay") << "chat" << QStringList{"9", "", "", "", ""} << QJsonObject() << text
                                               << QStringList{"chat:9|Load 42 at Dock 1"} << QStringList{payTrue};
    QTest::newRow("chat, no driver") << "chat" << QStringList{"0", "9", "3", "", ""} << QJsonObject() << text
                                     << QStringList() << QStringList();
}

void TestOrderDocuments::messages()
{
    QFETCH(QString, operation);
    QFETCH(QStringList, fields);
    QFETCH(QJsonObject, contacts);
    QFETCH(QJsonObject, message);
    QFETCH(QStringList, emitted);
    QFETCH(QStringList, requests);

    ClientSession session(*server);
    QVERIFY(session.signIn(*server));
    // Rows without contacts expect no look-up at all. If one were sent, it would appear in the
    // journal and fail the comparison of requests.
    if (!contacts.isEmpty())
        server->script("GET", QStringLiteral("drivers/short-list"), {contacts});
    server->script("GET", QStringLiteral("orders/2/message-template"), {message});
    OrderModel model;
    model.setItemId(kOrder);
    model.setDriverId(fields.at(0));
    model.setCoDriverId(fields.at(1));
    model.setTruckId(fields.at(2));
    model.setCarrierId(fields.at(3));
    model.setCarrierDriverPhone(fields.at(4));
    // Set for every row, so rows that should not use the carrier's driver would show this name if
    // they did.
    model.setCarrierDriver(QStringLiteral("Luis Ortega"));
    SignalLog log;
    log.watch(model);
    server->clearJournal();
    if (operation == QLatin1String("email"))
        model.sendEmail();
    else if (operation == QLatin1String("sms"))
        model.sendSMS();
    else
        model.sendInChat();
    QTRY_COMPARE_WITH_TIMEOUT(log.lines, emitted, 10000);
    settle();
    QCOMPARE(log.lines, emitted);
    // Look-ups are listed before templates whatever their order in time. That the template follows
    // the look-up shows in the pay flag, which comes from the look-up's answer.
    QStringList sent = requestLines(QStringLiteral("drivers/short-list")) + requestLines(QStringLiteral("message-template"));
    QCOMPARE(sent, requests);
}

void TestOrderDocuments::generatedDocuments_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("bolBefore");
    QTest::addColumn<QString>("bolAfter");
    QTest::addColumn<int>("failStatus");   // 0: the stand-in answers itself

    QTest::newRow("rate confirmation") << "rc" << "RC" << "" << "" << 0;
    // An empty number takes the value "2", the same as the order's id; the next row shows that a
    // number already entered is kept.
    QTest::newRow("bill of lading fills an empty number") << "bol" << "BOL" << "" << "2" << 0;
    QTest::newRow("bill of lading keeps a number") << "bol" << "BOL" << "BOL7" << "BOL7" << 0;
    QTest::newRow("invoice") << "invoice" << "Invoice" << "" << "" << 0;
    QTest::newRow("rate confirmation fails") << "rc" << "" << "" << "" << 500;
    // The invoice differs from the other two: its files table is loaded again even after an error.
    QTest::newRow("invoice fails, still reselected") << "invoice" << "" << "" << "" << 500;
}

// Runs one of three generators and follows its enabling flag: off while the request is out, then
// back. Afterwards the server's list must have grown by exactly one file, or not at all after a
// failure.
void TestOrderDocuments::generatedDocuments()
{
    QFETCH(QString, action);
    QFETCH(QString, type);
    QFETCH(QString, bolBefore);
    QFETCH(QString, bolAfter);
    QFETCH(int, failStatus);

    ClientSession session(*server);
    QVERIFY(session.signIn(*server));
    if (failStatus)
        server->script("POST", QStringLiteral("orders/2/%1-generate").arg(action),
                       {QJsonObject{{"status", failStatus}, {"body", QJsonObject{{"message", "No printer"}}}}});
    const QStringList before = fileIdsOf(kOrder);
    OrderModel model;
    model.setItemId(kOrder);
    model.setBol(bolBefore);
    QSignalSpy errors(&model, &EditModel::error);
    QSignalSpy saveEnabled(&model, &EditModel::saveEnabled);
    QSignalSpy reloaded(qobject_cast<HttpTableModel *>(model.filesModel()), &HttpTableModel::rowsLoaded);
    // Picks the flag that belongs to the action, so the same checks below serve all three buttons.
    bool (OrderModel::*flag)() const = action == u"rc" ? &OrderModel::generateRCEnabled
                                       : action == u"bol" ? &OrderModel::generateBOLEnabled
                                                          : &OrderModel::updateFileEnabled;
    const bool flagBefore = (model.*flag)();
    if (action == u"rc")
        model.generateRC();
    else if (action == u"bol")
        model.generateBOL();
    else
        model.updateInvoice();
    // Checked before any event is handled: the flag must drop within the call itself, so that a
    // second click cannot start a second document.
    QCOMPARE((model.*flag)(), false);
    const bool reselects = !failStatus || action == u"invoice";
    if (reselects)
        QVERIFY(reloaded.wait(10000));
    else
        QTRY_VERIFY_WITH_TIMEOUT(!errors.isEmpty(), 10000);
    settle();
    // The invoice flag ends as true whatever it was before. The other two return to their earlier
    // value, after errors as well.
    QCOMPARE((model.*flag)(), action == u"invoice" ? true : flagBefore);
    QCOMPARE(errors.size(), failStatus ? 1 : 0);
    if (failStatus) {
        QCOMPARE(errors.first().first().toString(), QStringLiteral("No printer"));
        QCOMPARE(fileIdsOf(kOrder), before);
        return;
    }
    QCOMPARE(model.bol(), bolAfter.isEmpty() ? bolBefore : bolAfter);
    // Generating a bill of lading enables saving once, even when the number was already there and
    // did not change.
    QCOMPARE(saveEnabled.size(), action == u"bol" ? 1 : 0);
    // The new file is a PDF of the stated type.
    const QJsonArray rows = server->call("GET", QStringLiteral("orders/2/files/list"), {}, admin).object().value("items").toArray();
    // Compared with the count taken at the start of this row, because earlier rows have added
    // files of their own.
    QCOMPARE(rows.size(), before.size() + 1);
    const QJsonObject newest = rows.first().toObject();
    QCOMPARE(newest.value("type").toString(), type);
    const StandInServer::Reply content =
        server->call("GET", QStringLiteral("orders/2/files/%1/file").arg(newest.value("id").toInteger()), {}, admin);
    // Looks at the content itself: a PDF begins with this marker, so an error page stored under
    // the right type would be noticed.
    QVERIFY(content.body.startsWith("%PDF-"));
}

// --- dispatch ---

void TestOrderDocuments::dispatchLoad_data()
{
    QTest::addColumn<QJsonObject>("answer");
    QTest::addColumn<int>("hazMat");
    QTest::addColumn<int>("hazMatPrev");
    QTest::addColumn<uint>("previous");
    QTest::addColumn<bool>("visible");
    QTest::addColumn<QString>("error");

    const auto row = [](const QJsonObject &fields) {
        return QJsonObject{{"status", 200}, {"body", QJsonArray{fields}}};
    };
    // The names in the answer become numbers: "Flammable" gives 4 and "General" gives 1. The
    // previous order is shown because it has an id and its carrier id is 0.
    QTest::newRow("previous order shown")
        << row({{"hazMatType", "Flammable"}, {"previousHazMatType", "General"}, {"previousOrderId", 8},
                {"previousOrderCarrierId", 0}})
        << 4 << 1 << 8u << true << QString();
    // The id of the previous order is still kept as 8, but carrier 3 hides it. A missing hazmat
    // type reads as -1, distinct from "None", which is 0.
    QTest::newRow("previous order went to a carrier")
        << row({{"hazMatType", "None"}, {"previousOrderId", 8}, {"previousOrderCarrierId", 3}}) << 0 << -1 << 8u << false
        << QString();
    QTest::newRow("no previous order, hazmat missing") << row({{"driverId", 2}}) << -1 << -1 << 0u << false << QString();
    // After a failed load the types keep 0, not the -1 of an answer without the field, since no
    // row was read.
    QTest::newRow("failure") << QJsonObject{{"status", 404}, {"body", QJsonObject{{"message", "There is no order 5."}}}}
                             << 0 << 0 << 0u << false << QStringLiteral("There is no order 5.");
    // A successful status with an empty list counts as an error too, with a text that comes from
    // the client because the server sent none.
    QTest::newRow("empty reply") << QJsonObject{{"status", 200}, {"body", QJsonArray()}} << 0 << 0 << 0u << false
                                 << QStringLiteral("Not found!");
}

void TestOrderDocuments::dispatchLoad()
{
    QFETCH(QJsonObject, answer);
    QFETCH(int, hazMat);
    QFETCH(int, hazMatPrev);
    QFETCH(uint, previous);
    QFETCH(bool, visible);
    QFETCH(QString, error);

    ClientSession session(*server);
    QVERIFY(session.signIn(*server));
    server->script("GET", QStringLiteral("orders/5/stops/dispatch-info"), {answer});
    OrderDispatchModel model;
    QSignalSpy reloadTrucks(&model, &OrderDispatchModel::reloadCurrentOrderTrucksInfo);
    QVERIFY(loadAndSettle(model, QStringLiteral("5")));
    // The order id has to be set even in the rows where loading fails.
    QCOMPARE(model.orderId(), 5u);
    QCOMPARE(int(model.hazMatType()), hazMat);
    QCOMPARE(int(model.hazMatTypePrev()), hazMatPrev);
    QCOMPARE(model.orderIdPrev(), previous);
    QCOMPARE(model.prevOrderVisible(), visible);
    QCOMPARE(model.errorText(), error);
    QVERIFY(reloadTrucks.isEmpty());
    QCOMPARE(model.viewSource(), QStringLiteral("qrc:///qml/pages/edit/dispatch/OrderDispatchPage.qml"));
}

void TestOrderDocuments::dispatchSteps_data()
{
    QTest::addColumn<QJsonObject>("facts");        // the dispatch-info row
    QTest::addColumn<bool>("sendMessage");
    QTest::addColumn<bool>("sendEmail");
    // Taken one per save request. "ok" means saved without a dispatch, "dispatched" means saved
    // and dispatched, and anything else is passed on as an error.
    QTest::addColumn<QStringList>("answers");      // the page's answers in turn: "ok", "dispatched" or an error text
    QTest::addColumn<QStringList>("expected");

    const QJsonObject drivers{{"driverId", 7}, {"coDriverId", 9}};
    const QJsonObject withPrevious{{"driverId", 7}, {"coDriverId", 9}, {"previousOrderId", 8}};
    // Has a previous order that went to a carrier. Its row therefore expects "save:current" first,
    // with the previous order left alone.
    const QJsonObject carrier{{"carrierId", 4}, {"carrierDriver", "Luis Ortega"}, {"carrierDriverPhone", "+17735550160"},
                              {"previousOrderId", 8}, {"previousOrderCarrierId", 4}};
    const QJsonObject noDrivers{{"driverId", 0}, {"coDriverId", 0}};
    const QString warning = QStringLiteral("warning:Previous Order has been dispatched, please dispatch the current one.");

    // Both messages are switched on, yet no page opens: saving alone sends nothing, only a
    // dispatch does.
    QTest::newRow("current only, nothing dispatched: no pages")
        << drivers << true << true << QStringList{"ok"} << QStringList{"save:current", "saved:true"};
    QTest::newRow("previous saved without a dispatch, then current")
        << withPrevious << false << false << QStringList{"ok", "ok"}
        << QStringList{"save:previous", "save:current", "saved:true"};
    // Dispatching the previous order ends the save early. The current order is not saved, the
    // result is false, and the trucks are reloaded so that the user can start again from the new
    // state.
    QTest::newRow("previous dispatched: warning, reload")
        << withPrevious << true << true << QStringList{"dispatched"}
        << QStringList{"save:previous", warning, "saved:false", "reloadTrucks"};
    QTest::newRow("previous fails") << withPrevious << true << true << QStringList{"Stop 1 has no date"}
                                    << QStringList{"save:previous", "saved:false"};
    // The text page is completed before the e-mail page opens, and "saved:true" comes last, after
    // both messages are ready.
    QTest::newRow("current dispatched, text and e-mail to drivers")
        << drivers << true << true << QStringList{"dispatched"}
        << QStringList{"save:current", "smsPage", "phone:+13125550107|Ann Ruiz", "phone:+13125550109|Bo Chen",
                       "text:pay=true", "emailPage", "email:ann@drivers.example|Ann Ruiz",
                       "email:bo@drivers.example|Bo Chen", "emailText:pay=true", "saved:true"};
    QTest::newRow("current dispatched, e-mail only")
        << drivers << false << true << QStringList{"dispatched"}
        << QStringList{"save:current", "emailPage", "email:ann@drivers.example|Ann Ruiz",
                       "email:bo@drivers.example|Bo Chen", "emailText:pay=true", "saved:true"};
    QTest::newRow("carrier order: text without pay, no e-mail")
        << carrier << true << true << QStringList{"dispatched"}
        << QStringList{"save:current", "smsPage", "phone:+17735550160|Luis Ortega", "text:pay=false", "saved:true"};
    QTest::newRow("order without drivers") << noDrivers << true << false << QStringList{"dispatched"}
                                           << QStringList{"save:current", "smsPage", "text:pay=false", "saved:true"};
    QTest::newRow("current fails") << drivers << true << true << QStringList{"Truck is busy"}
                                   << QStringList{"save:current", "saved:false"};
}

// Plays the part of the page: the model asks for a list to be saved, the test reports a result
// from the row's answers, and the log records each step. The whole sequence is compared, so a step
// out of order fails as well as a missing one.
void TestOrderDocuments::dispatchSteps()
{
    QFETCH(QJsonObject, facts);
    QFETCH(bool, sendMessage);
    QFETCH(bool, sendEmail);
    QFETCH(QStringList, answers);
    QFETCH(QStringList, expected);

    ClientSession session(*server);
    QVERIFY(session.signIn(*server));
    server->script("GET", QStringLiteral("orders/5/stops/dispatch-info"),
                   {QJsonObject{{"status", 200}, {"body", QJsonArray{facts}}}}, true);
    const QJsonArray contacts{QJsonObject{{"id", 7}, {"name", "Ann Ruiz"}, {"email", "ann@drivers.example"},
                                          {"phoneNumber", "+13125550107"}, {"sendPayUnit", true}},
                              QJsonObject{{"id", 9}, {"name", "Bo Chen"}, {"email", "bo@drivers.example"},
                                          {"phoneNumber", "+13125550109"}, {"sendPayUnit", false}}};
    server->script("GET", QStringLiteral("drivers/short-list"), {QJsonObject{{"status", 200}, {"body", contacts}}}, true);
    OrderDispatchModel model;
    QVERIFY(loadAndSettle(model, QStringLiteral("5")));
    model.setSendMessage(sendMessage);
    model.setSendEmail(sendEmail);

    SignalLog log;
    log.watchContacts(model);
    connect(&model, &OrderDispatchModel::showSmsPage, this, [&log] { log.lines << "smsPage"; });
    connect(&model, &OrderDispatchModel::showEmailPage, this, [&log] { log.lines << "emailPage"; });
    connect(&model, &OrderDispatchModel::reloadCurrentOrderTrucksInfo, this, [&log] { log.lines << "reloadTrucks"; });
    connect(&model, &EditModel::warning, this, [&log](const QString &text) { log.lines << QStringLiteral("warning:") + text; });
    connect(&model, &EditModel::saved, this, [&log](bool ok) { log.lines << (ok ? "saved:true" : "saved:false"); });
    // The page: saves the list asked for and answers later, as the dispatch lists do.
    connect(&model, &OrderDispatchModel::startSaveModel, this, [&](bool current) {
        log.lines << (current ? "save:current" : "save:previous");
        // Consumes the answers one by one. Once they run out, further saves succeed, so an
        // unexpected extra request shows up in the log instead of blocking the model.
        const QString answer = answers.isEmpty() ? QStringLiteral("ok") : answers.takeFirst();
        // Queued, so the model gets its answer after startSaveModel has returned and not inside
        // its own emit. The answer and the flag are captured by value because this call has ended
        // by then.
        QMetaObject::invokeMethod(&model, [&model, answer, current] {
            const bool ok = answer == u"ok" || answer == u"dispatched";
            model.onModelSaved(ok ? QString() : answer, current, answer == u"dispatched");
        }, Qt::QueuedConnection);
    });
    server->clearJournal();

    QSignalSpy saved(&model, &EditModel::saved);
    model.save();
    QVERIFY(saved.wait(10000));
    // The reload is announced after "saved:false", so waiting for the saved signal alone could end
    // before it.
    if (expected.contains(QStringLiteral("reloadTrucks")))
        QTRY_VERIFY_WITH_TIMEOUT(log.lines.contains(QStringLiteral("reloadTrucks")), 10000);
    settle();
    // The stand-in's own text for the order; each text is named by the pay flag it was asked with.
    QStringList lines;
    const QStringList templates = requestLines(QStringLiteral("message-template"));
    int asked = 0;
    // Message texts come from the server and are not known here, so each is renamed by its
    // request. The n-th text is matched with the n-th template request: a query ending in
    // "sendPayUnit=true" turns "text:..." into "text:pay=true".
    for (const QString &line : std::as_const(log.lines)) {
        if (line.startsWith(QLatin1String("text:")) || line.startsWith(QLatin1String("emailText:"))) {
            const QString query = templates.value(asked++);
            lines << line.section(u':', 0, 0) + QStringLiteral(":pay=") + query.section(u'=', -1);
            continue;
        }
        lines << line;
    }
    QCOMPARE(lines, expected);
    // One save gives one result, however many lists were saved on the way.
    QCOMPARE(saved.size(), 1);
    QCOMPARE(model.saving(), false);
}

// As a dispatcher would with the demo data: order 2 opened, its two PDFs downloaded
// as one, an e-mail prepared with both PDFs, and the later of the demo truck's two
// open orders dispatched with a text message.
void TestOrderDocuments::demoWalk()
{
    ClientSession session(*server);
    QVERIFY(session.signIn(*server));
    OrderModel order;
    QVERIFY(loadAndSettle(order, kOrder));
    QVERIFY(order.errorText().isEmpty());
    // Both drivers are needed: the count of four e-mail lines below is two for each of the two
    // sending steps.
    QVERIFY(DB::ForeignKey(order.driverId()).isValid() && DB::ForeignKey(order.coDriverId()).isValid());
    auto *files = qobject_cast<HttpTableModel *>(order.filesModel());
    // Loaded without check marks first, because the ids of the two PDFs are found by name only
    // once the rows are there.
    QVERIFY(loadFiles(order, {}));
    QStringList pdfs;
    for (int row = 0; row < files->rowCount(); ++row) {
        const QString name = files->value(row, QStringLiteral("name")).toString();
        if (name == QLatin1String("rate-confirmation.pdf") || name == QLatin1String("bill-of-lading.pdf"))
            pdfs << files->rowId(row);
    }
    QCOMPARE(pdfs.size(), 2);
    for (int row = 0; row < files->rowCount(); ++row)
        files->setChecked(row, pdfs.contains(files->rowId(row)));

    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("order-2.pdf"));
    QSignalSpy downloaded(&order, &OrderModel::downloadFileFinished);
    order.downloadFiles(path);
    QVERIFY(downloaded.wait(10000));
    QCOMPARE(pdfPages(path), 2);

    SignalLog log;
    log.watch(order);
    QSignalSpy collected(&order, &OrderModel::waitForFileChanged);
    // Both steps start without waiting for each other, so their lines may mix. The checks
    // therefore count lines by prefix instead of comparing a fixed order.
    order.sendFile();
    order.sendEmail();
    QTRY_VERIFY_WITH_TIMEOUT(!order.waitForFile() && log.lines.filter(QStringLiteral("email:")).size() == 4
                                 && !log.lines.filter(QStringLiteral("emailText:")).isEmpty(),
                             10000);
    QCOMPARE(log.lines.filter(QStringLiteral("url:")).size(), 2);
    // The text must be longer than its prefix, which means the template really gave a message.
    QVERIFY(log.lines.filter(QStringLiteral("emailText:")).first().size() > QStringLiteral("emailText:").size());

    OrderDispatchModel dispatch;
    QVERIFY(loadAndSettle(dispatch, QStringLiteral("22")));
    QCOMPARE(dispatch.orderIdPrev(), 8u);
    QVERIFY(dispatch.prevOrderVisible());
    dispatch.setSendMessage(true);
    QStringList steps;
    connect(&dispatch, &OrderDispatchModel::startSaveModel, this, [&](bool current) {
        steps << (current ? "current" : "previous");
        // Passing the flag twice reports the previous order as saved only and the current one as
        // dispatched. Reporting a dispatch for the previous one would end the save with a warning,
        // as dispatchSteps() shows.
        QMetaObject::invokeMethod(&dispatch, [&dispatch, current] { dispatch.onModelSaved(QString(), current, current); },
                                  Qt::QueuedConnection);
    });
    connect(&dispatch, &OrderDispatchModel::showSmsPage, this, [&steps] { steps << "text"; });
    connect(&dispatch, &OrderDispatchModel::addTextMessage, this, [&steps](const QString &text) {
        steps << (text.isEmpty() ? "no text" : "text ready");
    });
    bool ok = false;
    QVERIFY(saveAndWait(dispatch, &ok));
    QVERIFY2(ok, qPrintable(dispatch.errorText()));
    // Can be compared right after the save, because the message text is handed over before the
    // saved signal.
    QCOMPARE(steps, (QStringList{"previous", "current", "text", "text ready"}));
}

// Supplies main() with an application object, which drawing text into a PDF needs. The class is
// defined in a source file, so the generated moc code is included right after it.
QTEST_MAIN(TestOrderDocuments)
#include "tst_orderdocuments.moc"
