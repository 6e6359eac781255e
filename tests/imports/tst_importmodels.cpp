// The import framework against the stand-in: the load dispatch, the parse round
// trip, the chunked upload and its report, the sample file, the check marks; the
// toll, fuel-card and money code kinds with their columns, cells and requests; the
// factory's table of kinds.
#include "../network/networkfixture.h"
#include "computerzone.h"
#include "gui/models/providers/tollprovidersmodel.h"
#include "core/settings/configurationmanager.h"
#include "gui/models/fuelcards/fuelcardsprovidersmodel.h"
#include "gui/models/imports/documenttypesmodel.h"
#include "gui/models/imports/driverseldmodel.h"
#include "gui/models/imports/driversmodel.h"
#include "gui/models/imports/efsfuelcardsmodel.h"
#include "gui/models/imports/expresscodesmodel.h"
#include "gui/models/imports/importtollsmodel.h"
#include "gui/models/imports/tcsfuelcardsmodel.h"
#include "gui/models/imports/truckseldmodel.h"
#include "gui/models/imports/trucksmodel.h"
#include "gui/models/tables/activecolumnsmodel.h"
#include "gui/models/tables/columnsmodel.h"
#include "gui/models/tables/sqltablecolumn.h"
#include "gui/models/tables/tablemodel.h"
#include "gui/tools/imports/importfactory.h"
#include "temporaryhome.h"
#include "testwaits.h"

#include <QAbstractItemModelTester>
#include <QMetaEnum>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUrlQuery>

#include <xlsxwriter.h>

namespace {

// Records which load operation `load` reached.
class DispatchModel : public ImportModel
{
public:
    // Entries are kept in call order with the reaching operation as prefix, so comparing the whole
    // list with one entry shows both which operation ran and that nothing else ran beside it.
    QStringList calls;

protected:
    void loadCsv(const QString &fileSource) override { calls.append("csv " + fileSource); }
    void loadFile(const QString &fileSource) override { calls.append("file " + fileSource); }
};

// A toll import whose rows a test sets without a parse.
class TollsUnderTest : public ImportTollsModel
{
public:
    // The provider is fixed to EZPass and there is no parent, so a test keeps the object on its
    // stack. Upload tests built on this type need a script for the bulk path only, because no
    // parse request goes out.
    TollsUnderTest() : ImportTollsModel(TollProvidersModel::EZPass, nullptr) {}
    void setRows(int count)
    {
        // The old rows go first, so a second call replaces them instead of adding to them.
        // Numbering starts at 0: setRows(2500) gives T-0 to T-2499, which makes T-1000 the first
        // row of the second chunk of 1000. The preview table is left untouched; these uploads work
        // from the kept rows alone.
        m_parsedRows.clear();
        for (int i = 0; i < count; ++i)
            m_parsedRows.append(QVariantMap{{"transponder", QStringLiteral("T-%1").arg(i)}});
    }
};

// Both dates take the same text, so the place of a row in a date-sorted preview depends on one
// argument. The transponder is what tests use to recognise a row; the other values are the same in
// all rows.
QJsonObject tollRow(const QString &transponder, const QString &postDate)
{
    return {{"postDate", postDate}, {"transactionDate", postDate}, {"transponder", transponder},
            {"plaza", "Exit 1"}, {"amount", 2.5}, {"facilityAgency", "NJTA"}};
}

// A journaled bulk request's query without the id of the upload it belongs to,
// which every chunk carries; `upload` receives that id.
QString kindQuery(const QJsonValue &request, QString *upload = nullptr)
{
    // The id differs from one upload to the next and so cannot be part of a fixed expectation. It
    // is read before it is removed; the other way round `upload` would stay empty. With
    // "provider=TcsIMAP" beside the id the result is "provider=TcsIMAP"; with the id alone it is
    // an empty text. A request without the id sets `upload` to an empty text, which callers can
    // check for.
    QUrlQuery query(request["query"].toString());
    if (upload)
        *upload = query.queryItemValue(QStringLiteral("uploadId"));
    query.removeAllQueryItems(QStringLiteral("uploadId"));
    return query.toString();
}

// Builds the reply to one bulk chunk. A count of zero or an empty list leaves its key out instead
// of sending 0, so counts(1000) carries insertedCount alone and counts(0, 0, 0, 0) is an empty
// object. The summary test relies on that last form: a reply without any count reads as a
// duplicate entry.
QJsonObject counts(int inserted, int updated = 0, int skipped = 0, int errors = 0, const QStringList &skippedMessages = {},
                   const QStringList &errorMessages = {})
{
    QJsonObject body;
    if (inserted)
        body["insertedCount"] = inserted;
    if (updated)
        body["updatedCount"] = updated;
    // The count and the messages are independent arguments, and nothing here makes them agree. A
    // test can therefore reply with skipped rows that have no message, or with more skipped rows
    // than messages.
    if (skipped)
        body["skippedCount"] = skipped;
    if (errors)
        body["errorCount"] = errors;
    if (!skippedMessages.isEmpty())
        body["skippedMessages"] = QJsonArray::fromStringList(skippedMessages);
    if (!errorMessages.isEmpty())
        body["errorMessages"] = QJsonArray::fromStringList(errorMessages);
    return answer(200, body);
}

// A workbook of one sheet of texts; an empty text leaves its cell empty, an empty row is a blank row.
QByteArray textWorkbook(const QList<QStringList> &rows)
{
    // The folder and the workbook in it disappear when this object goes out of scope, so the bytes
    // have to be read before the function returns.
    QTemporaryDir folder;
    const QByteArray path = QFile::encodeName(folder.filePath(QStringLiteral("sheet.xlsx")));
    lxw_workbook *book = workbook_new(path.constData());
    lxw_worksheet *sheet = workbook_add_worksheet(book, nullptr);
    // Cells are written at their own row and column index, so a skipped cell does not move the
    // later ones. List index r becomes row r + 1 of the sheet as a person counts it: the header at
    // index 0 is row 1, and an empty list at index 3 leaves row 4 blank while index 4 still lands
    // in row 5.
    for (qsizetype r = 0; r < rows.size(); ++r) {
        for (qsizetype c = 0; c < rows.at(r).size(); ++c) {
            if (!rows.at(r).at(c).isEmpty())
                worksheet_write_string(sheet, lxw_row_t(r), lxw_col_t(c), rows.at(r).at(c).toUtf8().constData(), nullptr);
        }
    }
    // Closing is what writes the file to disk and frees the workbook together with its sheet.
    // Reading the file must wait for it, and neither pointer may be used afterwards.
    workbook_close(book);
    QFile file(QFile::decodeName(path));
    // A file that cannot be opened gives an empty array, which shows up later as a failing parse
    // in the test that uses the workbook.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList numbered(const QString &text, int count)
{
    // Counting starts at 1: the text "Row %1: already imported" with a count of 3 gives the lines
    // for rows 1, 2 and 3. A count of 0 gives an empty list.
    QStringList list;
    for (int i = 1; i <= count; ++i)
        list.append(text.arg(i));
    return list;
}

} // namespace

// Qt Test runs the private slots in the order they are declared, and feeds a slot with the rows of
// its namesake ending in _data. All tests share one server, one home and one temporary folder; the
// signed-in session is made anew before each test function and each data row, with scripts and
// journal emptied.
class TestImportModels : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void loadDispatch_data();
    void loadDispatch();
    void progressAndView();
    void parseRoundTrip_data();
    void parseRoundTrip();
    void loadEmptiesParsedRows();
    void fileImportedTwice();
    void chunksOneAfterAnother();
    void summary_data();
    void summary();
    void countersReset();
    void nothingToUpload();
    void terminateStopsBeforeNextChunk();
    void sampleFile();
    void marksFollowRows();
    void kinds_data();
    void kinds();
    void tcsColumnsAndCells();
    void fuelCardProviders_data();
    void fuelCardProviders();
    void efsDateTimesTravelBack_data();
    void efsDateTimesTravelBack();
    void efsSecondFileReplacesFirst();
    void expressCodes();
    void providers_data();
    void providers();
    void factory_data();
    void factory();
    void recordColumns_data();
    void recordColumns();
    void recordCleaning_data();
    void recordCleaning();
    void checkedRowsUploaded_data();
    void checkedRowsUploaded();
    void documentTypes();
    void documentTypesUploadFails();
    void fleetUploadKeys_data();
    void fleetUploadKeys();
    void previewAfterLoad_data();
    void previewAfterLoad();
    void providerRoad_data();
    void providerRoad();
    void eldRows_data();
    void eldRows();
    void eldColumnsAfterFileLoad();
    void providerChunks();
    void eldAccountImported_data();
    void eldAccountImported();
    void reportNamesFileRows_data();
    void reportNamesFileRows();

private:
    // A CSV file of the temporary folder (its content is never read by the client).
    QString file(const QString &name = QStringLiteral("statement.csv")) const
    {
        // The name matters more than the content: its ending decides which road load() takes, and
        // the upload carries it as the file name of the form part. A name used before is
        // overwritten in the shared folder, so tests can reuse one freely.
        const QString path = m_dir.filePath(name);
        QFile out(path);
        if (out.open(QIODevice::WriteOnly))
            out.write("Post Date\n");
        return path;
    }
    static bool waitFor(QSignalSpy &spy, int count = 1)
    {
        // The first test covers signals that were emitted before the wait began, since some loads
        // end inside the call itself. QSignalSpy::wait returns at the next emission, so one call
        // here covers one further signal: a caller that waits for the second one has already
        // waited for the first.
        return spy.size() >= count || (spy.wait(15000) && spy.size() >= count) || spy.size() >= count;
    }
    // Runs an upload to its end and returns the emitted (signal, text).
    QPair<QString, QString> upload(ImportTableModel &model)
    {
        // The spies are connected before save(), because an upload with nothing to send reports
        // its error before save() returns. They belong to this call, so a second upload of the
        // same model is judged by its own signals.
        QSignalSpy errors(&model, &ImportModel::error);
        QSignalSpy successes(&model, &ImportModel::success);
        QSignalSpy finishes(&model, &ImportModel::finished);
        model.save();
        // The loop watches processing() rather than one signal, because an upload can end in any
        // of three. The deadline turns a hanging upload into a returned value, so the calling
        // comparison fails instead of the whole run standing still.
        QDeadlineTimer deadline(20000);
        while (model.processing() && !deadline.hasExpired())
            QTest::qWait(10);
        // An error outranks a success, and a success outranks a plain finish. The text of the last
        // emission is returned. A pair of empty texts means that none of the three signals came,
        // for example after the deadline.
        if (!errors.isEmpty())
            return {"error", errors.constLast().constFirst().toString()};
        if (!successes.isEmpty())
            return {"success", successes.constLast().constFirst().toString()};
        if (!finishes.isEmpty())
            return {"finished", finishes.constLast().constFirst().toString()};
        return {};
    }

    // Members are destroyed in reverse order of declaration: the session goes before the server it
    // talks to, and the server before the home. Keep this order when adding members.
    std::unique_ptr<TemporaryHome> m_home;
    std::unique_ptr<StandInServer> m_server;
    std::unique_ptr<ClientSession> m_session;
    // One folder serves all tests, so files of earlier tests are still there. The parse test needs
    // "missing.csv" to be absent; no test may create a file of that name.
    QTemporaryDir m_dir;
};

void TestImportModels::initTestCase()
{
    // The home comes first, then the server, and the client is pointed at the server last, once
    // its address is known to work. A failed check here makes Qt Test skip the test functions, so
    // a server that did not start is reported once with its own message.
    m_home = std::make_unique<TemporaryHome>();
    m_server = std::make_unique<StandInServer>();
    QVERIFY2(m_server->isRunning(), qPrintable(m_server->errorString()));
    prepareClientFor(*m_server);
}

void TestImportModels::init()
{
    // The old session is destroyed before the new one is built. Plain assignment would build the
    // new one first, and two sessions would exist for a moment.
    m_session.reset();
    m_session = std::make_unique<ClientSession>(*m_server);
    QVERIFY(m_session->signIn(*m_server));
    // Emptied after the sign-in, so requests made by signing in do not count in a test's journal.
    // Clearing the scripts also removes the repeating replies that some tests set up, which would
    // otherwise answer the next test.
    m_server->clearScripts();
    m_server->clearJournal();
}

void TestImportModels::loadDispatch_data()
{
    // `reached` is the full entry expected in the recording model: the operation's prefix, a space
    // and the path unchanged.
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("reached");
    QTest::newRow("csv") << "/tmp/a.csv" << "csv /tmp/a.csv";
    // The ending is compared without regard to case, while the path is handed on as it was
    // written.
    QTest::newRow("capital CSV") << "/tmp/A.CSV" << "csv /tmp/A.CSV";
    QTest::newRow("xlsx") << "/tmp/a.xlsx" << "file /tmp/a.xlsx";
    // The ending must be exactly csv. A test for ".csv" somewhere in the name would send this file
    // down the wrong road.
    QTest::newRow("csv followed by letters") << "/tmp/a.csvx" << "file /tmp/a.csvx";
    // An empty path has no ending and so takes the file road; the expected entry is the prefix
    // with its trailing space and nothing after it.
    QTest::newRow("empty") << "" << "file ";
}

void TestImportModels::loadDispatch()
{
    QFETCH(QString, path);
    QFETCH(QString, reached);
    DispatchModel model;
    model.load(path);
    QCOMPARE(model.calls, QStringList{reached});
}

void TestImportModels::progressAndView()
{
    ImportModel plain;
    // -1 is the value before any progress was set, distinct from a real progress of 0.
    QCOMPARE(plain.progress(), -1);
    QCOMPARE(plain.viewSource(), QString());
    QSignalSpy changed(&plain, &ImportModel::progressChanged);
    plain.setProgress(5);
    // Setting the same value again must stay silent, hence one signal for two calls.
    plain.setProgress(5);
    QCOMPARE(changed.size(), 1);
    QSignalSpy saved(&plain, &ImportModel::saved);
    // The base class has nothing to upload and answers save() with saved() at once; the count is
    // read without waiting.
    plain.save();
    QCOMPARE(saved.size(), 1);

    ImportTollsModel tolls(TollProvidersModel::EZPass, nullptr);
    QCOMPARE(tolls.viewSource(), QStringLiteral("qrc:///qml/pages/import/ImportTablePage.qml"));
    // The two sizes are unrelated: 100 is the number of rows on one preview page, 1000 the number
    // of rows in one bulk request. Rows beyond the shown page still belong to the upload.
    QCOMPARE(tolls.tableModel()->limitCount(), 100);
    QCOMPARE(tolls.chunkSize(), 1000);
    QVERIFY(!tolls.processing());
    QVERIFY(!tolls.checkable());
}

// Every end of the parse step switches processing off; rows show newest first
// while the kept rows stay in the reply's order.
void TestImportModels::parseRoundTrip_data()
{
    QTest::addColumn<bool>("openable");
    QTest::addColumn<QJsonObject>("reply");
    QTest::addColumn<QString>("error");
    QTest::addColumn<QStringList>("shown");

    // The rows are in neither rising nor falling date order: the 1st, the 3rd, then the 2nd.
    // Newest first gives T-3, T-2, T-1 while the reply's order is T-1, T-3, T-2, so the two orders
    // cannot be confused.
    const QJsonArray rows{tollRow("T-1", "2026-01-01T08:00:00-06:00"), tollRow("T-3", "2026-01-03T08:00:00-06:00"),
                          tollRow("T-2", "2026-01-02T08:00:00-06:00")};
    // The empty reply object means that nothing is scripted: this case must end before any request
    // goes out.
    QTest::newRow("unopenable file") << false << QJsonObject() << "Unable to open file!" << QStringList();
    QTest::newRow("failure") << true << answer(400, QJsonObject{{"message", "Row 3, column \"Plaza\": bad"}})
                             << "Row 3, column \"Plaza\": bad" << QStringList();
    QTest::newRow("no rows") << true << answer(200, QJsonArray()) << "We couldn't find any Toll to import" << QStringList();
    QTest::newRow("rows") << true << answer(200, rows) << QString() << QStringList{"T-3", "T-2", "T-1"};
}

void TestImportModels::parseRoundTrip()
{
    QFETCH(bool, openable);
    QFETCH(QJsonObject, reply);
    QFETCH(QString, error);
    QFETCH(QStringList, shown);

    // The case without a reply leaves the path unscripted; its check further down is that the
    // journal stays empty.
    if (!reply.isEmpty())
        m_server->script("POST", "tolls/parse", {reply});
    ImportTollsModel model(TollProvidersModel::EZPass, nullptr);
    // Watches the table's signals and indexes during the whole load and fails the test when rows
    // are inserted or reset inconsistently.
    QAbstractItemModelTester tester(model.tableModel());
    QSignalSpy processing(&model, &ImportTableModel::processingChanged);
    QSignalSpy errors(&model, &ImportModel::error);
    QSignalSpy loaded(&model, &ImportModel::loaded);
    model.load(openable ? file() : m_dir.filePath("missing.csv"));
    // Either signal ends the wait, since error cases do not emit loaded(). The check on
    // processing() right after it requires the switch to be off by the time the signal has been
    // seen.
    QTRY_VERIFY_WITH_TIMEOUT(!errors.isEmpty() || !loaded.isEmpty(), 15000);
    QVERIFY(!model.processing());
    // One change on and one change off, also for the file that cannot be opened. A road that
    // returned early without switching off would leave the page busy and give a count of 1.
    QCOMPARE(processing.size(), 2);
    QCOMPARE(m_server->journal("tolls/parse").size(), openable ? 1 : 0);
    if (!error.isEmpty()) {
        QCOMPARE(errors.size(), 1);
        QCOMPARE(errors.constFirst().constFirst().toString(), error);
        // After a failed or empty parse of a fresh model the preview has no rows, and the checks
        // on the request below do not apply to these cases.
        QCOMPARE(model.tableModel()->rowCount(), 0);
        return;
    }
    QCOMPARE(loaded.size(), 1);
    QStringList transponders;
    // Place 2 of a row is the transponder, after the two dates.
    for (int row = 0; row < model.tableModel()->rowCount(); ++row)
        transponders.append(model.tableModel()->rowData(row).at(2).toString());
    QCOMPARE(transponders, shown);
    QCOMPARE(model.parsedRows().size(), 3);
    QCOMPARE(model.parsedRows().first().toMap().value("transponder"), QVariant("T-1"));
    // Shown on the company's wall clock, as every date-time of the client.
    QCOMPARE(model.tableModel()->rowData(0).at(0).toDateTime().toString("yyyy-MM-dd HH:mm"),
             QStringLiteral("2026-01-03 08:00"));

    // The request: the whole file as "file", the provider's name as "provider".
    const QJsonObject request = m_server->journal("tolls/parse").first().toObject();
    // In a form body an empty line, "\r\n\r\n", parts the headers from the value. Including it in
    // the expected text ties the provider's name to the start of the value of that very part.
    const QString body = request.value("body").toString();
    QVERIFY2(body.contains("name=\"file\"; filename=\"statement.csv\""), qPrintable(body));
    QVERIFY2(body.contains("name=\"provider\"\r\n\r\nEZPass"), qPrintable(body));
}

// A second file shows and uploads only its own rows.
void TestImportModels::loadEmptiesParsedRows()
{
    // The two replies answer the two parse requests in turn. The second holds a single row, so
    // rows kept from the first load would show as a count of 3.
    m_server->script("POST", "tolls/parse",
                     {answer(200, QJsonArray{tollRow("T-1", "2026-01-01T08:00:00Z"), tollRow("T-2", "2026-01-02T08:00:00Z")}),
                      answer(200, QJsonArray{tollRow("T-9", "2026-01-09T08:00:00Z")})});
    ImportTollsModel model(TollProvidersModel::EZPass, nullptr);
    QSignalSpy loaded(&model, &ImportModel::loaded);
    model.load(file());
    QVERIFY(waitFor(loaded));
    model.load(file());
    // The spy already holds the signal of the first load, therefore the second wait asks for two.
    QVERIFY(waitFor(loaded, 2));
    QCOMPARE(model.parsedRows().size(), 1);
    QCOMPARE(model.tableModel()->rowCount(), 1);
}

// A statement read by the stand-in's own parser goes in once; the same file
// again is reported skipped and adds nothing.
void TestImportModels::fileImportedTwice()
{
    // Nothing is scripted in this test: the parse and the bulk request are answered by the
    // server's own routes, which also keep the imported rows between the two runs.
    const QString path = m_dir.filePath(QStringLiteral("ezpass.csv"));
    QFile out(path);
    QVERIFY(out.open(QIODevice::WriteOnly));
    // One tag of the company's, one that is none of its.
    out.write("Post Date,Transaction Date,Transponder,Plaza,Amount,Agency\n"
              "12/16/2026,12/15/2026 08:10:00,TR-1,Plaza North,4.25,NJTA\n"
              "12/17/2026,12/16/2026 09:30:00,EZ-40018,Plaza East,6.50,NYSTA\n");
    // Closing flushes the text to disk before load() opens the same path for the upload.
    out.close();
    // Each run builds a new model, so the different outcome of the second run comes from what the
    // server stored and not from anything the client remembered.
    const auto importFile = [&] {
        ImportTollsModel model(TollProvidersModel::EZPass, nullptr);
        QSignalSpy loaded(&model, &ImportModel::loaded);
        QSignalSpy errors(&model, &ImportModel::error);
        model.load(path);
        // A parse that fails or does not end comes back as "parse" with the error text. The
        // comparison then prints the reason instead of a missing report.
        if (!TestWaits::waitFor([&] { return !loaded.isEmpty() || !errors.isEmpty(); }, 15000) || !errors.isEmpty())
            return qMakePair(QStringLiteral("parse"), errors.isEmpty() ? QString() : errors.constFirst().constFirst().toString());
        return upload(model);
    };
    // Both rows are new. TR-1 belongs to the company and EZ-40018 does not, so one of the two is
    // reported without a driver. That is a remark and not a fault, which is why the outcome is
    // "finished" and not "error".
    QCOMPARE(importFile(), qMakePair(QStringLiteral("finished"),
                                     QStringLiteral("<b>2 toll transactions were imported successfully.</b><br><b>1 of them "
                                                    "name no card or transponder of the company: no driver was assigned to them.</b>")));
    QCOMPARE(m_server->journal("tolls/bulk").size(), 1);
    // Nothing went wrong the second time.
    QCOMPARE(importFile(), qMakePair(QStringLiteral("finished"),
                                     QStringLiteral("<b>Nothing new to import: the toll transactions of this file were imported "
                                                    "before.</b><br>Row 2: already imported<br>Row 3: already imported")));
}

// 2500 rows go as 1000, 1000 and 500, each after the previous reply, to the
// tolls bulk path without a query.
void TestImportModels::chunksOneAfterAnother()
{
    // Three replies for the three chunks expected. Their counts add up to 2500 with nothing
    // skipped, so the upload ends in a plain success whose text is just the kind's name.
    m_server->script("POST", "tolls/bulk", {counts(1000), counts(1000), counts(500)});
    TollsUnderTest model;
    model.setRows(2500);
    QCOMPARE(upload(model), qMakePair(QStringLiteral("success"), QStringLiteral("toll transactions")));
    const QJsonArray requests = m_server->journal("tolls/bulk");
    QCOMPARE(requests.size(), 3);
    QList<int> sizes;
    QStringList uploads;
    // The copied journal holds the requests of the first upload. For each one the row count is
    // taken from the JSON body, and the query must be empty once the upload's id is set apart.
    for (const QJsonValue &request : requests) {
        sizes.append(QJsonDocument::fromJson(request["body"].toString().toUtf8()).array().size());
        // emplace_back returns the new, still empty entry, and kindQuery fills it in place, so the
        // list ends with one id per request.
        QCOMPARE(kindQuery(request, &uploads.emplace_back()), QString());
    }
    // The three chunks name one upload; the next upload is another.
    QVERIFY(!uploads.first().isEmpty());
    QCOMPARE(uploads, QStringList(3, uploads.first()));
    // The first upload used up the three replies, so the same model needs new ones for its second
    // run.
    m_server->script("POST", "tolls/bulk", {counts(1000), counts(1000), counts(500)});
    QCOMPARE(upload(model).first, QStringLiteral("success"));
    QString next;
    // The journal was not cleared and now holds six requests; the last one belongs to the second
    // upload.
    kindQuery(m_server->journal("tolls/bulk").last(), &next);
    QVERIFY(!next.isEmpty() && next != uploads.first());
    QCOMPARE(sizes, (QList<int>{1000, 1000, 500}));
    // Chunk 1, counted from 0, starts at row 1000 of T-0 to T-2499. A chunk that repeated or left
    // out a row at the seam would start elsewhere.
    QCOMPARE(QJsonDocument::fromJson(requests.at(1)["body"].toString().toUtf8()).array().first()["transponder"],
             QJsonValue("T-1000"));
}

void TestImportModels::summary_data()
{
    // Each case gives the replies to the three chunks of a 2500-row upload, then the signal and
    // the text expected at the end. The reported numbers are sums over the replies and need not
    // match the chunk sizes.
    QTest::addColumn<QJsonArray>("replies");
    QTest::addColumn<QString>("signal");
    QTest::addColumn<QString>("text");

    // Rows inserted and rows updated are both a plain success, in any mix: 1000, then 1000, then
    // 400 with 100. No report is composed; the text is the name of the kind.
    QTest::newRow("inserted and updated only")
        << QJsonArray{counts(1000), counts(0, 1000), counts(400, 100)} << "success" << "toll transactions";
    // The refused chunk comes last but its message stands first in the report. The sums are 1000 +
    // 990 = 1990 imported and 10 skipped, and the messages of the skipped rows follow their count.
    QTest::newRow("failed chunk, imported and skipped")
        << QJsonArray{counts(1000), counts(990, 0, 10, 0, numbered("Row %1: already imported", 10)),
                      answer(400, QJsonObject{{"message", "Chunk refused"}})}
        << "error"
        << "<b>Chunk refused</b><br><b>1990 toll transactions were imported successfully.</b><br>"
           "<b>10 entries were skipped</b><br>" + numbered("Row %1: already imported", 10).join("<br>");
    // Counts are gathered by sort and not by chunk: 5 updated in the first reply, 2 + 1 = 3
    // imported over the first and the third, 3 errors from the second. The report's order is
    // updated, imported, errors.
    QTest::newRow("updated, imported, errors")
        << QJsonArray{counts(2, 5), counts(0, 0, 0, 3, {}, {"Row 1: a", "Row 2: b", "Row 3: c"}), counts(1)}
        << "error"
        << "<b>5 toll transactions were updated successfully.</b><br><b>3 toll transactions were imported successfully.</b><br>"
           "<b>3 unexpected errors:</b><br>Row 1: a<br>Row 2: b<br>Row 3: c";
    // A reply with status 200 but no count at all is taken as a duplicate entry. Both the bare
    // object and counts(0, 0, 0, 0) have that form, so the line appears twice while the chunk
    // between them still counts its 1000 rows.
    QTest::newRow("duplicate entry")
        << QJsonArray{answer(200, QJsonObject()), counts(1000), counts(0, 0, 0, 0)} << "error"
        << "<b>Duplicate entry.</b><br><b>Duplicate entry.</b><br><b>1000 toll transactions were imported successfully.</b>";
    // The report is marked-up text, and the server's messages are put into it escaped. Without
    // that, a cell that contains tags would change how the report looks instead of being shown as
    // written.
    QTest::newRow("messages escaped")
        << QJsonArray{counts(0, 0, 1, 0, {"Row 1: <b>plaza</b> & co"}), counts(1000), counts(500)} << "error"
        << "<b>1500 toll transactions were imported successfully.</b><br><b>1 entries were skipped</b><br>"
           "Row 1: &lt;b&gt;plaza&lt;/b&gt; &amp; co";
    // The message of a refused chunk is escaped like a row's message. The case also shows that the
    // upload goes on after a refusal: the two later chunks add 1000 + 500 = 1500 rows.
    QTest::newRow("error text escaped")
        << QJsonArray{answer(400, QJsonObject{{"message", "<i>no</i>"}}), counts(1000), counts(500)} << "error"
        << "<b>&lt;i&gt;no&lt;/i&gt;</b><br><b>1500 toll transactions were imported successfully.</b>";
    // Without messages the report ends after the skipped count, with no dangling line break. The
    // sum is 998 + 1000 + 500 = 2498, and skipped rows beside imported ones make the outcome an
    // error.
    QTest::newRow("skipped count without messages")
        << QJsonArray{counts(998, 0, 2), counts(1000), counts(500)} << "error"
        << "<b>2498 toll transactions were imported successfully.</b><br><b>2 entries were skipped</b>";
    // Nothing went wrong: every row was there already, or some name no transponder of the company.
    QTest::newRow("every row there already")
        << QJsonArray{counts(0, 0, 1000), counts(0, 0, 999, 0, {"Row 1500: same Transponder as row 2"}), counts(0, 0, 500)}
        << "finished"
        << "<b>Nothing new to import: the toll transactions of this file were imported before.</b><br>"
           "Row 1500: same Transponder as row 2";
    // counts() has no argument for unassigned rows, so these replies are written out. 1000 + 1000
    // + 500 = 2500 rows are imported and 3 + 1 = 4 of them lack a driver; with nothing skipped or
    // refused the upload is "finished".
    QTest::newRow("unassigned rows")
        << QJsonArray{answer(200, QJsonObject{{"insertedCount", 1000}, {"unassignedCount", 3}}), counts(1000),
                      answer(200, QJsonObject{{"insertedCount", 500}, {"unassignedCount", 1}})}
        << "finished"
        << "<b>2500 toll transactions were imported successfully.</b><br><b>4 of them name no card or transponder of "
           "the company: no driver was assigned to them.</b>";
    // One skipped row turns the same kind of report into an error. The remark on unassigned rows
    // keeps its place between the imported line and the skipped line: 999 + 1000 + 500 = 2499
    // imported, 2 unassigned, 1 skipped.
    QTest::newRow("unassigned rows beside skipped ones")
        << QJsonArray{answer(200, QJsonObject{{"insertedCount", 999}, {"skippedCount", 1}, {"unassignedCount", 2}}), counts(1000),
                      counts(500)}
        << "error"
        << "<b>2499 toll transactions were imported successfully.</b><br><b>2 of them name no card or transponder of "
           "the company: no driver was assigned to them.</b><br><b>1 entries were skipped</b>";
}

void TestImportModels::summary()
{
    QFETCH(QJsonArray, replies);
    QFETCH(QString, signal);
    QFETCH(QString, text);
    // The data rows already hold complete replies with their status, so they are scripted as they
    // are and answer the chunks in order.
    m_server->script("POST", "tolls/bulk", replies);
    TollsUnderTest model;
    model.setRows(2500);
    QCOMPARE(upload(model), qMakePair(signal, text));
}

void TestImportModels::countersReset()
{
    // The last argument makes the reply repeat, so one script answers both uploads. The reply
    // gives one inserted and two skipped rows each time.
    m_server->script("POST", "tolls/bulk", {counts(1, 0, 2, 0, {"a", "b"})}, true);
    TollsUnderTest model;
    model.setRows(3);
    const QString expected = "<b>1 toll transactions were imported successfully.</b><br><b>2 entries were skipped</b><br>a<br>b";
    QCOMPARE(upload(model).second, expected);
    // The second report must equal the first. Counters or messages carried over would read 2
    // imported and 4 skipped, with the lines a and b twice.
    QCOMPARE(upload(model).second, expected);
}

// Nothing to upload: no request, one error, processing off.
void TestImportModels::nothingToUpload()
{
    TollsUnderTest model;
    QSignalSpy errors(&model, &ImportModel::error);
    QSignalSpy successes(&model, &ImportModel::success);
    model.save();
    // Read directly after save(), without an event loop in between: the error has to be emitted
    // inside the call, and processing must already be off.
    QCOMPARE(errors.size(), 1);
    QCOMPARE(errors.constFirst().constFirst().toString(), QStringLiteral("We couldn't find any Toll to import"));
    QVERIFY(successes.isEmpty());
    QVERIFY(!model.processing());
    // Lets events that are already pending run before the journal is read, so a request that was
    // merely queued would not be missed.
    QTest::qWait(0);
    QCOMPARE(m_server->journal("tolls/bulk").size(), 0);

    // A second kind with nothing loaded, to show that the noun in the message belongs to the kind
    // and not to the shared upload.
    TCSFuelCardsModel fuel;
    QSignalSpy fuelErrors(&fuel, &ImportModel::error);
    fuel.save();
    QCOMPARE(fuelErrors.constFirst().constFirst().toString(),
             QStringLiteral("We couldn't find any Fuel Card Transaction to import"));
}

// terminate() stops the upload before its next chunk; the next save starts afresh.
void TestImportModels::terminateStopsBeforeNextChunk()
{
    // The repeating reply serves the single chunk of the stopped upload and the three chunks of
    // the full one after it.
    m_server->script("POST", "tolls/bulk", {counts(1000)}, true);
    TollsUnderTest model;
    model.setRows(2500);
    QSignalSpy terminated(&model, &ImportModel::terminated);
    QSignalSpy errors(&model, &ImportModel::error);
    QSignalSpy successes(&model, &ImportModel::success);
    model.save();
    // Called right after save(), while the first chunk is under way. That chunk is not taken back,
    // so the journal shows one request; the two remaining chunks are not sent.
    model.terminate();
    QVERIFY(waitFor(terminated));
    QVERIFY(!model.processing());
    QCOMPARE(m_server->journal("tolls/bulk").size(), 1);
    // A stopped upload ends with terminated() alone. No report follows, although one chunk had
    // been stored.
    QVERIFY(errors.isEmpty() && successes.isEmpty());

    m_server->clearJournal();
    // The next save sends all three chunks, not just the two that were left: the stop request and
    // the position in the rows are both reset.
    QCOMPARE(upload(model).first, QStringLiteral("success"));
    QCOMPARE(m_server->journal("tolls/bulk").size(), 3);
}

// The template is fetched once per model; an empty one is not kept; a file that
// cannot be written is reported.
void TestImportModels::sampleFile()
{
    // The body is given in base64 because a template is binary. The name comes in the
    // Content-Disposition header and contains a space, so it is quoted there.
    const QJsonObject sample{{"status", 200}, {"bodyBase64", QString::fromLatin1(QByteArray("PK-sample").toBase64())},
                             {"contentType", "application/octet-stream"},
                             {"headers", QJsonObject{{"Content-Disposition", "attachment; filename=\"Fuel Template.xlsx\""}}}};
    // The first reply is a success with no bytes, the second the real template. The order makes
    // the model prove that it asks again after the empty one.
    m_server->script("GET", "fuel-card-transactions/parse-template",
                     {QJsonObject{{"status", 200}, {"bodyBase64", ""}, {"contentType", "application/octet-stream"}}, sample});
    TCSFuelCardsModel model;
    QSignalSpy loaded(&model, &ImportTableModel::sampleFileLoaded);
    model.downloadSampleFile("fuel_card_transactions");
    QVERIFY(waitFor(loaded));
    model.downloadSampleFile("fuel_card_transactions");
    QVERIFY(waitFor(loaded, 2));
    QCOMPARE(loaded.at(1).constFirst().toString(), QStringLiteral("Fuel Template.xlsx"));
    // The third call finds the template in the model and emits its signal inside the call, so the
    // count of 3 is read without waiting and the journal still shows two requests.
    model.downloadSampleFile("fuel_card_transactions");
    QCOMPARE(loaded.size(), 3);
    QCOMPARE(m_server->journal("fuel-card-transactions/parse-template").size(), 2);

    const QString path = m_dir.filePath("template.xlsx");
    QSignalSpy errors(&model, &ImportModel::error);
    // Writes the bytes kept from the download; no further request is made for saving. The file is
    // read back and compared byte for byte.
    model.saveSampleFile(path);
    QFile saved(path);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    QCOMPARE(saved.readAll(), QByteArray("PK-sample"));
    QVERIFY(errors.isEmpty());
    // The folders on this path do not exist, so the file cannot be created. This gives exactly one
    // error, on the spy that was still empty after the good save.
    model.saveSampleFile(m_dir.filePath("no/such/folder/template.xlsx"));
    QCOMPARE(errors.size(), 1);

    // Another model and another path: what the first model holds has no bearing here, and the
    // server's own message is what the user gets to see.
    m_server->script("GET", "tolls/parse-template", {answer(404, QJsonObject{{"message", "No template"}})});
    ImportTollsModel tolls(TollProvidersModel::Ktag, nullptr);
    QSignalSpy tollErrors(&tolls, &ImportModel::error);
    tolls.downloadSampleFile("tolls");
    QVERIFY(waitFor(tollErrors));
    QCOMPARE(tollErrors.constFirst().constFirst().toString(), QStringLiteral("No template"));
}

// A check mark stays on its row when the preview is sorted again, and
// valuesChecked follows the marks.
void TestImportModels::marksFollowRows()
{
    m_server->script("POST", "tolls/parse",
                     {answer(200, QJsonArray{tollRow("T-1", "2026-01-01T08:00:00Z"), tollRow("T-2", "2026-01-02T08:00:00Z"),
                                             tollRow("T-3", "2026-01-03T08:00:00Z")})});
    ImportTollsModel model(TollProvidersModel::EZPass, nullptr);
    // Toll previews are not checkable by themselves; the table is switched here so that marks can
    // be tested on it.
    model.tableModel()->setCheckable(true);
    QSignalSpy loaded(&model, &ImportModel::loaded);
    model.load(file());
    QVERIFY(waitFor(loaded));
    QSignalSpy checked(&model, &ImportTableModel::valuesCheckedChanged);
    QVERIFY(!model.valuesChecked());
    model.tableModel()->setChecked(0, true); // T-3, the newest
    QVERIFY(model.valuesChecked());
    // Rising dates turn the preview round: T-3 moves from row 0 to row 2. A mark stored by row
    // number would now sit on T-1.
    model.tableModel()->sort(0, Qt::AscendingOrder);
    QCOMPARE(model.tableModel()->rowData(0).at(2), QVariant("T-1"));
    QVERIFY(!model.tableModel()->isChecked(0));
    QVERIFY(model.tableModel()->isChecked(2));
    // Checked rows come back with their values, so a caller does not need to know where the row
    // currently stands.
    const QList<QList<QVariant>> rows = model.tableModel()->checkedRows();
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows.first().at(2), QVariant("T-3"));
    model.tableModel()->checkAll();
    model.tableModel()->uncheckAll();
    QVERIFY(!model.valuesChecked());
    // Three of the calls since the spy was made change marks: setChecked, checkAll and uncheckAll.
    // Three signals match one for each of them and none for the sort.
    QCOMPARE(checked.size(), 3);
}

// Each kind: its shown columns, its parse request and its bulk query.
void TestImportModels::kinds_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("parsePath");
    QTest::addColumn<QString>("provider");
    QTest::addColumn<QString>("bulkPath");
    QTest::addColumn<QString>("query");
    QTest::addColumn<QStringList>("titles");

    // The columns all toll kinds share, in their shown order. IPass and PrePass append the agency;
    // EZPass and Ktag do not show it, although a reply may contain it.
    const QStringList tolls{"Post Date", "Transaction Date", "Transponder", "Plaza", "Amount"};
    QTest::newRow("ezpass") << "ezpass_tolls" << "tolls/parse" << "EZPass" << "tolls/bulk" << "" << tolls;
    QTest::newRow("ipass") << "ipass_tolls" << "tolls/parse" << "IPass" << "tolls/bulk" << "" << tolls + QStringList{"Agency"};
    QTest::newRow("ktag") << "ktag_tolls" << "tolls/parse" << "Ktag" << "tolls/bulk" << "" << tolls;
    QTest::newRow("prepass") << "prepass_tolls" << "tolls/parse" << "PrePass" << "tolls/bulk" << ""
                             << tolls + QStringList{"Agency"};
    // Unlike the tolls, a fuel-card kind repeats its provider in the query of the bulk request as
    // well as in the parse form. The toll cases above expect an empty query.
    QTest::newRow("tcs") << "tcs_fuel_cards" << "fuel-card-transactions/parse" << "TcsIMAP" << "fuel-card-transactions/bulk"
                         << "provider=TcsIMAP"
                         << QStringList{"Transaction Date", "Card Number", "Unit Number", "Driver Name", "Trailer Number",
                                        "Truck Stop", "City", "State", "Fuel Amount", "Fuel Quantity", "Fuel Ppg",
                                        "Fuel Discount", "Bio Amount", "Bio Quantity", "Bio Ppg", "Bio Discount",
                                        "Reefer Amount", "Reefer Quantity", "Reefer Ppg", "Reefer Discount", "Oil Amount",
                                        "Oil Quantity", "Def Amount", "Def Quantity", "Def Ppg", "Gas Amount",
                                        "Gas Quantity", "Gas Ppg", "Cash", "Check Amount", "Check Driver Information",
                                        "Discount", "Company Discount", "Driver Discount", "Fee", "Amount"};
}

void TestImportModels::kinds()
{
    QFETCH(QString, kind);
    QFETCH(QString, parsePath);
    QFETCH(QString, provider);
    QFETCH(QString, bulkPath);
    QFETCH(QString, query);
    QFETCH(QStringList, titles);

    ImportFactory factory;
    std::unique_ptr<ImportModel> made(factory.model(kind));
    // The factory returns the base type, which has no table. A kind that is unknown or not table
    // based gives null here and the check after it stops the test before the pointer is used.
    auto *model = qobject_cast<ImportTableModel *>(made.get());
    QVERIFY(model);
    // The active columns are the shown ones in their shown order. Here each column is a row of the
    // model, and its caption is read through a role.
    ActiveColumnsModel *shown = model->tableModel()->activeColumns();
    QStringList shownTitles;
    for (int i = 0; i < shown->rowCount(); ++i)
        shownTitles.append(shown->index(i, 0).data(ColumnsModel::TitleRole).toString());
    QCOMPARE(shownTitles, titles);
    QVERIFY(!model->checkable());

    // The single row carries both dates, because one script serves the toll kinds and the fuel
    // kinds, whose previews sort by date. All other keys are missing and take their defaults.
    m_server->script("POST", parsePath, {answer(200, QJsonArray{QJsonObject{{"transactionDate", "2026-01-01T00:00:00Z"},
                                                                            {"postDate", "2026-01-01T00:00:00Z"}}})});
    m_server->script("POST", bulkPath, {counts(1)});
    QSignalSpy loaded(model, &ImportModel::loaded);
    model->load(file("statement.CSV"));
    QVERIFY(waitFor(loaded));
    const QString body = m_server->journal(parsePath).first()["body"].toString();
    // The closing "\r\n" makes the match exact at both ends, so a provider whose name merely
    // begins with the expected text would fail.
    QVERIFY2(body.contains("name=\"provider\"\r\n\r\n" + provider + "\r\n"), qPrintable(body));
    QCOMPARE(upload(*model).first, QStringLiteral("success"));
    QCOMPARE(kindQuery(m_server->journal(bulkPath).first()), query);

    // A workbook is not a file these kinds take: nothing is sent.
    m_server->clearJournal();
    // For a file these kinds do not take, loaded() comes inside load() itself. The count is
    // therefore checked at once, and the cleared journal shows that no parse request was made.
    QSignalSpy loadedAgain(model, &ImportModel::loaded);
    model->load(file("statement.xlsx"));
    QCOMPARE(loadedAgain.size(), 1);
    QCOMPARE(m_server->journal(parsePath).size(), 0);
}

// The TCS preview: number columns with their precision, texts kept as texts,
// missing keys as the conversion's default, the kept row unchanged.
void TestImportModels::tcsColumnsAndCells()
{
    TCSFuelCardsModel model;
    ColumnsModel *columns = model.tableModel()->columns();
    // The columns model lists columns as its rows, so the first argument is the column's place in
    // the table and the second the property wanted.
    auto column = [columns](int row, int role) { return columns->index(row, 0).data(role); };
    // Quantities and prices per gallon have three decimals, money amounts two: place 9 is the fuel
    // quantity, 10 its price, 8 the fuel amount. Changing the column order moves all of these
    // places.
    QCOMPARE(column(9, ColumnsModel::TypeRole).toInt(), int(SqlTableColumn::Double));
    QCOMPARE(column(9, ColumnsModel::PrecisionRole).toInt(), 3);
    QCOMPARE(column(10, ColumnsModel::PrecisionRole).toInt(), 3);
    QCOMPARE(column(8, ColumnsModel::PrecisionRole).toInt(), 2);
    QCOMPARE(column(7, ColumnsModel::WidthRole).toInt(), 50);
    QCOMPARE(column(0, ColumnsModel::NameRole).toString(), QStringLiteral("transactionDate"));

    // Values arrive in types that do not fit their columns on purpose: a quantity as text, a
    // driver text as number, and a key that no column names.
    const QJsonObject row{{"transactionDate", "2026-02-03T06:15:00-06:00"}, {"cardNumber", "000123"},
                          {"fuelQuantity", "101.5"}, {"checkDriverInformation", 42}, {"unknown", "kept"}};
    // Placed first in the reply though it is older, so preview row 0 must come from the second
    // record and kept row 0 from this one.
    const QJsonObject older{{"transactionDate", "2026-02-01T06:15:00-06:00"}, {"cardNumber", "9"}};
    m_server->script("POST", "fuel-card-transactions/parse", {answer(200, QJsonArray{older, row})});
    QSignalSpy loaded(&model, &ImportModel::loaded);
    model.load(file());
    QVERIFY(waitFor(loaded));
    const QList<QVariant> values = model.tableModel()->rowData(0);
    QCOMPARE(values.at(1), QVariant("000123"));
    QCOMPARE(values.at(9).toDouble(), 101.5);
    // Place 24, the Def Ppg column, has no key in the reply. A missing number shows as 0 and a
    // missing text, such as place 5, as an empty text; neither is left undefined in the preview.
    QCOMPARE(values.at(24).toDouble(), 0.0);
    QCOMPARE(values.at(5), QVariant(QString()));
    QCOMPARE(values.at(30), QVariant("42"));
    // The kept rows are the reply's own and not the converted cells, so a key without a column
    // survives to the upload.
    QCOMPARE(model.parsedRows().at(1).toMap().value("unknown"), QVariant("kept"));
    QCOMPARE(model.parsedRows().at(0).toMap().value("cardNumber"), QVariant("9"));
}

// Each fuel-card provider: the file it takes and the one it leaves alone, its
// request, its columns at chosen places, the cells of a row with missing keys,
// texts that are no numbers and leading zeros, newest first in the preview while
// the upload keeps the reply's order and every key, with the provider in the query.
void TestImportModels::fuelCardProviders_data()
{
    // The expected columns and cells are maps from a place, written as text, to a value. A case
    // lists the places worth checking, and the total number of columns guards the rest.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("provider");
    QTest::addColumn<QString>("taken");
    QTest::addColumn<QString>("leftAlone");
    QTest::addColumn<int>("columnCount");
    // Place → "caption|precision".
    QTest::addColumn<QVariantMap>("columns");
    QTest::addColumn<int>("dateColumn");
    // The newest row's own keys, and its cells by place as texts.
    QTest::addColumn<QJsonObject>("row");
    QTest::addColumn<QVariantMap>("cells");

    QTest::newRow("tcs") << "tcs_fuel_cards" << "TcsIMAP" << "tcs.csv" << "tcs.xlsx" << 36
                         << QVariantMap{{"9", "Fuel Quantity|3"}, {"34", "Fee|2"}} << 0
                         << QJsonObject{{"cardNumber", "000123"}, {"fuelQuantity", "n/a"}}
                         << QVariantMap{{"1", "000123"}, {"9", "0"}, {"5", ""}};
    // The kind takes a capital ending too, and leaves an old-style workbook alone. Place 11 got
    // the text "n/a" and place 9 has no key; both show 0, while the text at place 1 stays empty.
    QTest::newRow("loves") << "loves_fuel_cards" << "LOVEs" << "loves.CSV" << "loves.xls" << 23
                           << QVariantMap{{"0", "Transaction Date|2"}, {"11", "Diesel Gallons|3"}, {"17", "Quarts of Oil|3"},
                                          {"22", "Product1 Amount|2"}}
                           << 0 << QJsonObject{{"dieselGallons", "n/a"}, {"defGallons", 12.5}}
                           << QVariantMap{{"1", ""}, {"9", "0"}, {"11", "0"}, {"15", "12.5"}};
    // An empty category and a missing one both show as empty text, at places 12 and 13. A missing
    // amount such as place 15 shows as 0, as does a number column that was given a word.
    QTest::newRow("motive") << "motive_fuel_cards" << "Motive" << "motive.csv" << "motive.txt" << 35
                            << QVariantMap{{"11", "Category 1|2"}, {"26", "Quantity 1|3"}, {"29", "Price per Unit 1|3"},
                                           {"34", "Your Price 3|3"}}
                            << 0
                            << QJsonObject{{"category1", "Diesel"}, {"category2", ""}, {"cost1", 301.5},
                                           {"quantity1", 75.375}, {"amountPaid", "lots"}}
                            << QVariantMap{{"11", "Diesel"}, {"12", ""}, {"13", ""}, {"14", "301.5"}, {"15", "0"},
                                           {"16", "0"}, {"26", "75.375"}, {"28", "0"}, {"7", "0"}};
    // The one kind of this table that takes a workbook and leaves the CSV file alone. Its date
    // stands at place 2 and not 0. "000481" loses its zeros because the column is a number,
    // whereas the driver 1207 arrives as a number and shows as text.
    QTest::newRow("pilot") << "pilot_fly_j_fuel_cards" << "PilotFlyJ" << "pilot.xlsx" << "pilot.Csv" << 17
                           << QVariantMap{{"2", "Transaction Date|2"}, {"4", "Store Numbert|2"}, {"12", "Quantity|2"}}
                           << 2 << QJsonObject{{"transactionNumber", "000481"}, {"storeNumber", "n/a"}, {"driver", 1207}}
                           << QVariantMap{{"3", "481"}, {"4", "0"}, {"8", "1207"}, {"9", "0"}, {"10", ""}};
    // The same "000481" keeps its zeros here because this kind's transaction number is a text
    // column, while the sequence number is a number: "000077" shows as 77. The type is a matter of
    // the kind, not of the key's name.
    QTest::newRow("quikq") << "quikq_fuel_cards" << "QuikqIMAP" << "quikq.csv" << "quikq.xlsx" << 19
                           << QVariantMap{{"13", "Quantity|3"}, {"14", "Price per Gallon|3"},
                                          {"17", "Fuel Adjusted Price per Gallon with Discount|3"}}
                           << 0 << QJsonObject{{"transactionNumber", "000481"}, {"sequenceNumber", "000077"}}
                           << QVariantMap{{"5", "000481"}, {"6", "77"}, {"14", "0"}, {"8", ""}};
    // The date is the second column. Number texts are converted with all their decimals, 3.899 and
    // 12.345; "soon" and the missing fee at place 8 both show 0.
    QTest::newRow("efs") << "efs_fuel_cards" << "EfsIMAP" << "efs.csv" << "efs.pdf" << 16
                         << QVariantMap{{"0", "Card #|2"}, {"1", "Transaction Date|2"}, {"11", "Quantity|3"}} << 1
                         << QJsonObject{{"quantity", "12.345"}, {"unitPrice", "3.899"}, {"retailUnitPrice", "soon"}}
                         << QVariantMap{{"8", "0"}, {"10", "3.899"}, {"11", "12.345"}, {"13", "0"}, {"2", ""}};
}

void TestImportModels::fuelCardProviders()
{
    QFETCH(QString, kind);
    QFETCH(QString, provider);
    QFETCH(QString, taken);
    QFETCH(QString, leftAlone);
    QFETCH(int, columnCount);
    QFETCH(QVariantMap, columns);
    QFETCH(int, dateColumn);
    QFETCH(QJsonObject, row);
    QFETCH(QVariantMap, cells);

    ImportFactory factory;
    {
        // A file of another kind is not read: nothing goes out.
        std::unique_ptr<ImportModel> other(factory.model(kind));
        // A separate model is used for the file that is left alone, so nothing of that load can
        // influence the checks below. Its loaded() comes inside load(), and no parse request is
        // made.
        QSignalSpy loaded(other.get(), &ImportModel::loaded);
        other->load(file(leftAlone));
        QCOMPARE(loaded.size(), 1);
        QCOMPARE(m_server->journal("fuel-card-transactions/parse").size(), 0);
    }

    std::unique_ptr<ImportModel> made(factory.model(kind));
    auto *model = qobject_cast<ImportFuelCardsModel *>(made.get());
    QVERIFY(model);
    QVERIFY(!model->checkable());
    QCOMPARE(model->tableModel()->activeColumns()->rowCount(), columnCount);
    ColumnsModel *definitions = model->tableModel()->columns();
    // Caption and precision are joined with a bar so that one comparison covers both and a failure
    // prints both. All columns have a precision, also those where it has no visible effect, such
    // as a date with 2.
    for (auto it = columns.cbegin(); it != columns.cend(); ++it) {
        const QModelIndex column = definitions->index(it.key().toInt(), 0);
        QCOMPARE(column.data(ColumnsModel::TitleRole).toString() + "|" + column.data(ColumnsModel::PrecisionRole).toString(),
                 it.value().toString());
    }
    QCOMPARE(definitions->index(dateColumn, 0).data(ColumnsModel::NameRole).toString(), QStringLiteral("transactionDate"));

    // The case's own keys go into the newest row, which stands in the middle of the reply. It must
    // come first in the preview and second in the upload, so the two orders cannot be mistaken for
    // one another.
    QJsonObject newest = row;
    newest["transactionDate"] = "2026-01-03T12:00:00-06:00";
    newest["serial"] = 2;
    const QJsonArray reply{QJsonObject{{"transactionDate", "2026-01-01T12:00:00-06:00"}, {"serial", 1}}, newest,
                           QJsonObject{{"transactionDate", "2026-01-02T12:00:00-06:00"}, {"serial", 3}}};
    m_server->script("POST", "fuel-card-transactions/parse", {answer(200, reply)});
    m_server->script("POST", "fuel-card-transactions/bulk", {counts(3)});
    QSignalSpy loaded(model, &ImportModel::loaded);
    model->load(file(taken));
    QVERIFY(waitFor(loaded));
    const QString body = m_server->journal("fuel-card-transactions/parse").first()["body"].toString();
    QVERIFY2(body.contains("name=\"file\"; filename=\"" + taken + "\""), qPrintable(body));
    QVERIFY2(body.contains("name=\"provider\"\r\n\r\n" + provider + "\r\n"), qPrintable(body));

    TableModel *table = model->tableModel();
    QCOMPARE(table->rowCount(), 3);
    // Row r must show day 3 - r: the 3rd, the 2nd, the 1st. Noon was chosen in the reply so that
    // the day does not hinge on a few hours of zone difference.
    for (int r = 0; r < 3; ++r)
        QVERIFY(table->rowData(r).at(dateColumn).toString().startsWith(QStringLiteral("2026-01-0%1").arg(3 - r)));
    // The shown columns, then the hidden serial and the row of the file.
    const QList<QVariant> values = table->rowData(0);
    QCOMPARE(values.size(), columnCount + 2);
    for (auto it = cells.cbegin(); it != cells.cend(); ++it)
        QCOMPARE(values.at(it.key().toInt()).toString(), it.value().toString());

    QCOMPARE(upload(*model), qMakePair(QStringLiteral("success"), QStringLiteral("fuel transactions")));
    const QJsonObject bulk = m_server->journal("fuel-card-transactions/bulk").first().toObject();
    QCOMPARE(kindQuery(bulk), "provider=" + provider);
    const QJsonArray sent = QJsonDocument::fromJson(bulk["body"].toString().toUtf8()).array();
    QCOMPARE(sent.size(), 3);
    // The three serials are read as the digits of one number: 1, 2, 3 in the reply's order give
    // 100 + 20 + 3 = 123. The preview's order would give 231.
    QCOMPARE(sent.at(0)["serial"].toInt() * 100 + sent.at(1)["serial"].toInt() * 10 + sent.at(2)["serial"].toInt(), 123);
    // Each key of the case goes back exactly as the server sent it. "n/a" is uploaded as "n/a"
    // although the preview shows 0, and leading zeros are still there.
    for (auto it = row.constBegin(); it != row.constEnd(); ++it)
        QCOMPARE(sent.at(1)[it.key()], it.value());
}

// The EFS preview shows the day; the upload gives the server back the very moment
// it read, whatever the zones of the computer and of the company.
void TestImportModels::efsDateTimesTravelBack_data()
{
    // The zone of the computer and the zone of the company differ in both cases, and neither
    // matches the offset of the company zone in the replies. A conversion through the wrong zone
    // shifts the moment.
    QTest::addColumn<QByteArray>("computerZone");
    QTest::addColumn<QString>("companyZone");
    QTest::newRow("computer in UTC") << QByteArray("UTC") << "Asia/Kolkata";
    QTest::newRow("computer in Chicago") << QByteArray("America/Chicago") << "Pacific/Auckland";
}

void TestImportModels::efsDateTimesTravelBack()
{
    QFETCH(QByteArray, computerZone);
    QFETCH(QString, companyZone);
    // A scope object: the computer's zone holds for this data row.
    const ComputerZone zone(computerZone);
    ConfigurationManager &configuration = ConfigurationManager::instance();
    const QString signedInZone = configuration.getStringValue(ConfigurationManager::TimeZone);
    configuration.setServerValue(ConfigurationManager::TimeZone, companyZone);
    // A failed comparison returns from the function early. The guard restores the signed-in
    // company zone on that path too, so later tests do not run under the changed setting.
    const auto restore = qScopeGuard([&] { configuration.setServerValue(ConfigurationManager::TimeZone, signedInZone); });

    // An hour before the clocks of Chicago go forward, and a summer moment.
    const QStringList moments{"2026-03-08T01:30:00-06:00", "2026-07-01T23:45:10-05:00"};
    QJsonArray reply;
    for (const QString &moment : moments)
        reply.append(QJsonObject{{"transactionDate", moment}, {"cardNumber", "7083"}});
    m_server->script("POST", "fuel-card-transactions/parse", {answer(200, reply)});
    m_server->script("POST", "fuel-card-transactions/bulk", {counts(2)});
    EFSFuelCardsModel model;
    QSignalSpy loaded(&model, &ImportModel::loaded);
    model.load(file("efs.csv"));
    QVERIFY(waitFor(loaded));
    // The expected day is worked out in the company's zone. 23:45:10 at -05:00 is 04:45:10 UTC on
    // 2 July, which is 10:15:10 in Kolkata and 16:45:10 in Auckland. The preview must show 2 July
    // in both cases, not the 1st that stands in the text.
    const QDate newest = QDateTime::fromString(moments.at(1), Qt::ISODate).toTimeZone(QTimeZone(companyZone.toLatin1())).date();
    QCOMPARE(model.tableModel()->rowData(0).at(1).toDate(), newest);
    QCOMPARE(upload(model).first, QStringLiteral("success"));
    const QJsonArray sent =
        QJsonDocument::fromJson(m_server->journal("fuel-card-transactions/bulk").first()["body"].toString().toUtf8()).array();
    QCOMPARE(sent.size(), 2);
    for (int i = 0; i < 2; ++i) {
        const QDateTime uploaded = QDateTime::fromString(sent.at(i)["transactionDate"].toString(), Qt::ISODate);
        QVERIFY2(uploaded.isValid(), qPrintable(sent.at(i)["transactionDate"].toString()));
        // Moments are compared as milliseconds since the epoch, so the upload may write another
        // offset than the reply as long as it names the same instant. The index i also requires
        // the reply's order, not the newest-first order of the preview.
        QCOMPARE(uploaded.toMSecsSinceEpoch(), QDateTime::fromString(moments.at(i), Qt::ISODate).toMSecsSinceEpoch());
    }
}

// A second EFS file shows and uploads its own rows only; two rows of one day keep
// the reply's order among themselves.
void TestImportModels::efsSecondFileReplacesFirst()
{
    // Two keys suffice: the card tells the rows apart and the date orders them; the other columns
    // take their defaults.
    const auto transaction = [](const QString &card, const QString &date) {
        return QJsonObject{{"cardNumber", card}, {"transactionDate", date}};
    };
    m_server->script("POST", "fuel-card-transactions/parse",
                     {answer(200, QJsonArray{transaction("A", "2026-01-01T12:00:00Z")}),
                      answer(200, QJsonArray{transaction("B", "2026-01-05T10:00:00Z"), transaction("C", "2026-01-05T11:00:00Z"),
                                             transaction("D", "2026-01-04T10:00:00Z")})});
    EFSFuelCardsModel model;
    QSignalSpy loaded(&model, &ImportModel::loaded);
    model.load(file("first.csv"));
    QVERIFY(waitFor(loaded));
    model.load(file("second.csv"));
    QVERIFY(waitFor(loaded, 2));
    QStringList shown;
    for (int r = 0; r < model.tableModel()->rowCount(); ++r)
        shown.append(model.tableModel()->rowData(r).at(0).toString());
    // B is at 10:00 and C at 11:00 of the same day, yet B comes first. Rows are ordered by day,
    // and rows of equal day keep the reply's order. D, one day earlier, follows, and A from the
    // first file is gone.
    QCOMPARE(shown, (QStringList{"B", "C", "D"}));
    QCOMPARE(model.parsedRows().size(), 3);
    QCOMPARE(model.parsedRows().first().toMap().value("cardNumber"), QVariant("B"));
}

// Money codes: rows in the reply's order, numbers with their cents, whole numbers
// without their zeros in the preview but with them in the upload, a missing date
// and void, and the keys a row lacks uploaded as null.
void TestImportModels::expressCodes()
{
    ExpressCodesModel model;
    QVERIFY(!model.checkable());
    QCOMPARE(model.tableModel()->activeColumns()->rowCount(), 9);
    QCOMPARE(model.tableModel()->columns()->index(8, 0).data(ColumnsModel::TitleRole).toString(), QStringLiteral("Voided"));

    // Nothing loaded: no request, one error.
    QSignalSpy errors(&model, &ImportModel::error);
    // Saving before any load must fail inside the call and send nothing. The same model is then
    // used for a real load, so the failed attempt may leave nothing behind.
    model.save();
    QCOMPARE(errors.size(), 1);
    QCOMPARE(errors.constFirst().constFirst().toString(), QStringLiteral("We couldn't find any Money Codes to import"));

    // Each record lacks different keys. driverId appears in the first one alone and has no column
    // among those checked, "n/a" stands where a number belongs, and the third has neither date nor
    // void.
    const QJsonArray reply{QJsonObject{{"refNumber", "000412"}, {"issuedTo", "ANA RUIZ"}, {"issuedDate", "2026-02-10"},
                                       {"fee", 12.5}, {"code", "00913"}, {"void", true}, {"driverId", 7}},
                           QJsonObject{{"refNumber", "X-1"}, {"issuedDate", "2026-03-01"}, {"fee", "n/a"}, {"code", "914"}},
                           QJsonObject{{"refNumber", "000414"}, {"issuedTo", "BO LEE"}, {"comments", "dock 4"}}};
    m_server->script("POST", "express-codes/parse", {answer(200, reply)});
    m_server->script("POST", "express-codes/bulk", {counts(3)});
    QSignalSpy loaded(&model, &ImportModel::loaded);
    model.load(file("codes.CSV"));
    QVERIFY(waitFor(loaded));
    const QString body = m_server->journal("express-codes/parse").first()["body"].toString();
    QVERIFY2(body.contains("name=\"file\"; filename=\"codes.CSV\""), qPrintable(body));
    // This kind has no provider, and the form must not contain an empty provider part either.
    QVERIFY2(!body.contains("name=\"provider\""), qPrintable(body));

    TableModel *table = model.tableModel();
    QCOMPARE(table->rowCount(), 3);
    // "000412" and "00913" become whole numbers in the preview and drop their zeros. This concerns
    // the shown value; the upload below still sends the texts.
    QCOMPARE(table->rowData(0).at(0), QVariant(qlonglong(412)));
    QCOMPARE(table->rowData(0).at(7), QVariant(qlonglong(913)));
    QCOMPARE(table->rowData(0).at(2).toDate(), QDate(2026, 2, 10));
    // index().data() gives the text as displayed and rowData() the raw value. Checking the end
    // leaves open what stands before the amount, while requiring two decimals for 12.5.
    QVERIFY2(table->index(0, 3).data().toString().endsWith("12.50"), qPrintable(table->index(0, 3).data().toString()));
    QCOMPARE(table->index(0, 8).data().toString(), QStringLiteral("Yes"));
    // "X-1" is not a number and shows as 0, as the fee "n/a" does. A missing void is a plain
    // false, displayed as "No" and not as an empty cell.
    QCOMPARE(table->rowData(1).at(0), QVariant(qlonglong(0)));
    QCOMPARE(table->rowData(1).at(3).toDouble(), 0.0);
    QCOMPARE(table->rowData(1).at(8), QVariant(false));
    QCOMPARE(table->index(1, 8).data().toString(), QStringLiteral("No"));
    // A missing date stays invalid and shows as an empty text; it does not fall back to today or
    // to some first day.
    QVERIFY(!table->rowData(2).at(2).toDate().isValid());
    QCOMPARE(table->index(2, 2).data().toString(), QString());
    QCOMPARE(table->rowData(2).at(6), QVariant("dock 4"));

    QCOMPARE(upload(model), qMakePair(QStringLiteral("success"), QStringLiteral("money codes")));
    const QJsonObject bulk = m_server->journal("express-codes/bulk").first().toObject();
    QCOMPARE(kindQuery(bulk), QString());
    const QJsonArray sent = QJsonDocument::fromJson(bulk["body"].toString().toUtf8()).array();
    QCOMPARE(sent.size(), 3);
    // The upload is built from the kept reply and not from the preview: zeros, the word in the fee
    // and a key without a column all come back as they arrived.
    QCOMPARE(sent.at(0)["refNumber"], QJsonValue("000412"));
    QCOMPARE(sent.at(0)["fee"], QJsonValue(12.5));
    QCOMPARE(sent.at(0)["driverId"], QJsonValue(7));
    QCOMPARE(sent.at(1)["fee"], QJsonValue("n/a"));
    QCOMPARE(sent.at(2)["refNumber"], QJsonValue("000414"));
    QVERIFY(sent.at(2).toObject().contains("void"));
    // A key that another record has but this one lacks is sent as an explicit null, so the records
    // of one request share their keys. The line before it tells a null apart from a key that was
    // left out.
    QCOMPARE(sent.at(2)["void"], QJsonValue(QJsonValue::Null));
    QCOMPARE(sent.at(1)["driverId"], QJsonValue(QJsonValue::Null));
}

// The providers travel as their enumerator names.
void TestImportModels::providers_data()
{
    QTest::addColumn<QString>("enumeration");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("name");
    // The numbers and names are pinned together because the name is what travels to the server, as
    // in "provider=TcsIMAP". Renaming an enumerator would change requests without any compile
    // error.
    const QList<QPair<int, const char *>> fuel{{0, "None"}, {1, "Comdata"}, {2, "Compass"}, {3, "EfsSOAP"}, {4, "EfsIMAP"},
                                               {5, "FleetOne"}, {6, "TcsIMAP"}, {7, "QuikqIMAP"}, {8, "LOVEs"},
                                               {9, "PilotFlyJ"}, {10, "Motive"}, {11, "Relay"}};
    // addRow builds the row's name from a format. The prefix keeps fuel and toll rows apart in the
    // test's output.
    for (const auto &[value, name] : fuel)
        QTest::addRow("fuel %s", name) << "fuel" << value << name;
    const QList<QPair<int, const char *>> tolls{{0, "Empty"}, {1, "EZPass"}, {2, "IPass"}, {3, "Bestpass"},
                                                {4, "Ktag"}, {5, "Expresstoll"}, {6, "PrePass"}};
    for (const auto &[value, name] : tolls)
        QTest::addRow("toll %s", name) << "toll" << value << name;
}

void TestImportModels::providers()
{
    QFETCH(QString, enumeration);
    QFETCH(int, value);
    QFETCH(QString, name);
    // Both enumerations are called Provider and differ by their enclosing class. They are numbered
    // independently: 4 is EfsIMAP among the fuel cards and Ktag among the tolls.
    const QMetaEnum meta = enumeration == "fuel" ? QMetaEnum::fromType<FuelCardsProvidersModel::Provider>()
                                                 : QMetaEnum::fromType<TollProvidersModel::Provider>();
    // valueToKey returns null for a number without an enumerator; that becomes an empty text and
    // fails the comparison.
    QCOMPARE(QString::fromLatin1(meta.valueToKey(value)), name);
}

void TestImportModels::factory_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("className");
    QTest::addColumn<int>("provider");

    // The number is read in the enumeration that fits the class. It is checked for toll and
    // fuel-card models only; the other kinds put a 0 that nothing looks at.
    QTest::newRow("ktag_tolls") << "ktag_tolls" << "ImportTollsModel" << 4;
    QTest::newRow("ezpass_tolls") << "ezpass_tolls" << "ImportTollsModel" << 1;
    QTest::newRow("ipass_tolls") << "ipass_tolls" << "ImportTollsModel" << 2;
    QTest::newRow("prepass_tolls") << "prepass_tolls" << "ImportTollsModel" << 6;
    QTest::newRow("tcs_fuel_cards") << "tcs_fuel_cards" << "TCSFuelCardsModel" << 6;
    QTest::newRow("express_codes") << "express_codes" << "ExpressCodesModel" << 0;
    QTest::newRow("efs_fuel_cards") << "efs_fuel_cards" << "EFSFuelCardsModel" << 4;
    QTest::newRow("quikq_fuel_cards") << "quikq_fuel_cards" << "QuikqFuelCardsModel" << 7;
    // Love's declares no meta-object of its own.
    QTest::newRow("loves_fuel_cards") << "loves_fuel_cards" << "ImportFuelCardsModel" << 8;
    QTest::newRow("pilot_fly_j_fuel_cards") << "pilot_fly_j_fuel_cards" << "PilotFlyJFuelCardsModel" << 9;
    QTest::newRow("motive_fuel_cards") << "motive_fuel_cards" << "MotiveFuelCardsModel" << 10;
    QTest::newRow("carriers") << "carriers" << "CarriersModel" << 0;
    QTest::newRow("customers") << "customers" << "ImportCustomersModel" << 0;
    // Trailers declare no meta-object of their own.
    QTest::newRow("trailers") << "trailers" << "ImportTableModel" << 0;
    QTest::newRow("locations") << "locations" << "ImportLocationsModel" << 0;
    QTest::newRow("vendors") << "vendors" << "VendorsModel" << 0;
    QTest::newRow("company-document-types") << "company-document-types" << "DocumentTypesModel" << 0;
    QTest::newRow("driver-document-types") << "driver-document-types" << "DocumentTypesModel" << 0;
    QTest::newRow("drivers") << "drivers" << "DriversModel" << 0;
    QTest::newRow("trucks") << "trucks" << "TrucksModel" << 0;
    QTest::newRow("drivers_eld") << "drivers_eld" << "DriversEldModel" << 0;
    QTest::newRow("trucks_eld") << "trucks_eld" << "TrucksEldModel" << 0;
    // An empty class name stands for "no model". Kind names are matched exactly: not by case, by
    // table name, by beginning, nor by a provider that exists in the enumeration but has no kind,
    // such as Bestpass.
    QTest::newRow("capitals") << "EZPASS_TOLLS" << "" << 0;
    QTest::newRow("empty") << "" << "" << 0;
    QTest::newRow("the table name") << "tolls" << "" << 0;
    QTest::newRow("a provider without a kind") << "bestpass_tolls" << "" << 0;
    QTest::newRow("a longer name") << "ezpass_tolls_x" << "" << 0;
}

void TestImportModels::factory()
{
    QFETCH(QString, name);
    QFETCH(QString, className);
    QFETCH(int, provider);

    ImportFactory factory;
    QObject owner;
    // The same name is made twice, once with an owner and once without. The owner deletes the
    // first when it goes out of scope and the unique pointer deletes the second, so neither may
    // take over the other's job.
    QPointer<ImportModel> owned = factory.model(name, &owner);
    std::unique_ptr<ImportModel> free(factory.model(name));
    if (className.isEmpty()) {
        QVERIFY(!owned);
        QVERIFY(!free);
        return;
    }
    QVERIFY(owned && free);
    QCOMPARE(owned->parent(), &owner);
    QCOMPARE(free->parent(), nullptr);
    // className() reports the nearest class that has the Q_OBJECT macro. A subclass without it
    // appears under its base class, which explains the two rows whose expected name is a base.
    QCOMPARE(QString::fromLatin1(free->metaObject()->className()), className);
    // The cast succeeds for the matching family alone, so the provider number is compared just
    // where it has a meaning.
    if (auto *tolls = qobject_cast<ImportTollsModel *>(free.get()))
        QCOMPARE(tolls->provider(), provider);
    if (auto *fuel = qobject_cast<ImportFuelCardsModel *>(free.get()))
        QCOMPARE(fuel->provider(), provider);
    // One class serves both document kinds; the table name is what separates them and must equal
    // the kind's name.
    if (auto *types = qobject_cast<DocumentTypesModel *>(free.get()))
        QCOMPARE(types->tableName(), name);
    // The ELD kinds keep the file kinds' upload.
    if (name == "drivers_eld")
        QVERIFY(qobject_cast<DriversModel *>(free.get()));
    if (name == "trucks_eld")
        QVERIFY(qobject_cast<TrucksModel *>(free.get()));
}

// The record kinds: their preview columns, widths and check boxes.
void TestImportModels::recordColumns_data()
{
    // Titles and widths are parallel lists: the entry at one place of each describes the same
    // column. Inserting a column means adding to both at the same place, and it shifts the column
    // numbers used in the cleaning tests.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QStringList>("titles");
    QTest::addColumn<QList<int>>("widths");
    QTest::addColumn<bool>("checkable");

    QTest::newRow("customers") << "customers"
                               << QStringList{"Name", "Company Name", "Address", "City", "State", "Zip", "Country",
                                              "Phone Number", "MC Number", "Email", "Active", "Wex Capital REFNO"}
                               << QList<int>{180, 200, 180, 130, 50, 70, 70, 150, 150, 180, 50, 150} << true;
    QTest::newRow("locations") << "locations" << QStringList{"Name", "Address", "City", "State", "Zip", "Country"}
                               << QList<int>{170, 180, 160, 40, 80, 100} << true;
    QTest::newRow("vendors") << "vendors"
                             << QStringList{"Name", "Company Name", "Type", "Address", "City", "State", "Zip", "Country",
                                            "Phone Number", "Email", "MC Number", "Tax ID", "Active", "USDOT"}
                             << QList<int>{180, 200, 150, 180, 130, 50, 70, 70, 150, 150, 180, 180, 150, 180} << true;
    QTest::newRow("carriers") << "carriers"
                              << QStringList{"Name", "Address", "City", "State", "Zip", "Country", "Active", "McNumber",
                                             "Contact Email", "TaxID", "USDOT", "Legal Name", "Phone Number", "SCAC"}
                              << QList<int>{170, 180, 160, 40, 80, 100, 70, 100, 200, 140, 100, 180, 100, 100} << true;
    QTest::newRow("trailers") << "trailers"
                              << QStringList{"Type", "Make", "Year", "OwnerID", "Weight", "Tag", "State", "Vin Number",
                                             "Purchase Date", "Temperature Min", "Temperature Max", "Active",
                                             "Expiration Date", "Unit Number", "CustomerID"}
                              << QList<int>{150, 200, 90, 90, 90, 200, 200, 50, 70, 50, 60, 150, 100, 120, 90} << true;
    // The one kind here whose preview has no check boxes: its names are all uploaded together.
    QTest::newRow("document types") << "driver-document-types" << QStringList{"Document Type"} << QList<int>{400}
                                    << false;
    // 37 columns, places 0 to 36. The cleaning test reads place 37 as the ELD value, which stands
    // directly after the shown columns and is hidden.
    QTest::newRow("drivers")
        << "drivers"
        << QStringList{"First Name", "Last Name", "Type", "Address", "City", "State", "Country", "Zip", "Active",
                       "Pay To Driver", "Gender", "Birth Date", "Phone Number", "Emergency Contact",
                       "Emergency Phone Number", "License Number", "License State", "License Expiration Date",
                       "Hire Date", "Termination Date", "Review Date", "MVR Date", "PayMethod", "Total Miles",
                       "Empty Miles", "Medical Card Expiration", "Email", "SSN", "Send Gross Pay", "Fuel Card Number",
                       "Fuel Card Deducted", "Pay To Owner", "Pay To Owner Percent", "Eligible for Rehire",
                       "Deduct Tolls", "Tax Form", "First CDL Issuance Date"}
        << QList<int>{150, 200, 90, 200, 200, 50, 70, 50, 60, 150, 50, 100, 120, 150, 170, 150, 100, 150, 150,
                      150, 150, 150, 200, 100, 100, 150, 200, 200, 90, 200, 90, 150, 150, 150, 90, 100, 150}
        << true;
    // 25 columns, places 0 to 24; the hidden ELD value follows at place 25.
    QTest::newRow("trucks")
        << "trucks"
        << QStringList{"Active", "Make", "Year", "OwnerID", "Unit Number", "Driver", "Assigned Date", "Co-driver",
                       "DispatcherID", "Model", "Tag", "State", "Vin Number", "Expiration Date", "Purchase Date",
                       "Liability On Date", "Liability Off Date", "Fuel Card Number", "Fuel Type", "MpG",
                       "CustomerID", "LocationID", "TrailerID", "Location Date", "CompanyID"}
        << QList<int>{150, 200, 90, 90, 90, 200, 200, 50, 70, 50, 60, 150, 50, 100, 120, 150, 170, 150, 150, 150,
                      50, 50, 50, 50, 90}
        << true;
    // The short list of an account's drivers. Six columns are shown, while the active flag at
    // place 6 and the ELD value at place 7 are kept in the row without being shown.
    QTest::newRow("drivers_eld") << "drivers_eld"
                                 << QStringList{"First Name", "Last Name", "Phone Number", "License Number",
                                                "License State", "Email"}
                                 << QList<int>{150, 200, 120, 150, 100, 200} << true;
    // The caption "Plate" belongs to the key "tag", which the trucks' file preview shows as "Tag".
    // After these eight columns the row still holds hidden values, read at places 9 and 10 by the
    // ELD test.
    QTest::newRow("trucks_eld") << "trucks_eld"
                                << QStringList{"Make", "Year", "Unit Number", "Model", "Plate", "State", "Vin Number",
                                               "Fuel Type"}
                                << QList<int>{150, 50, 150, 120, 150, 70, 150, 100} << true;
}

void TestImportModels::recordColumns()
{
    QFETCH(QString, kind);
    QFETCH(QStringList, titles);
    QFETCH(QList<int>, widths);
    QFETCH(bool, checkable);

    // The factory is a temporary that is gone after this statement; the model it made has no
    // parent and belongs to the unique pointer.
    std::unique_ptr<ImportModel> made(ImportFactory().model(kind));
    auto *model = qobject_cast<ImportTableModel *>(made.get());
    QVERIFY(model);
    ActiveColumnsModel *shown = model->tableModel()->activeColumns();
    QStringList shownTitles;
    QList<int> shownWidths;
    for (int i = 0; i < shown->rowCount(); ++i) {
        shownTitles.append(shown->index(i, 0).data(ColumnsModel::TitleRole).toString());
        shownWidths.append(shown->index(i, 0).data(ColumnsModel::WidthRole).toInt());
    }
    QCOMPARE(shownTitles, titles);
    // Whole lists are compared, so a missing, an extra or a swapped column fails as well as a
    // wrong width.
    QCOMPARE(shownWidths, widths);
    QCOMPARE(model->checkable(), checkable);
}

// One record through the preview and the upload: what the row shows in a
// column and what the upload sends under its key (an undefined value: no key).
void TestImportModels::recordCleaning_data()
{
    // A case names one cell and one upload key of the first preview row. `shown` is the cell's
    // value, with an empty variant for null, and `sent` the JSON value under `key`.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QJsonArray>("reply");
    QTest::addColumn<int>("column");
    QTest::addColumn<QVariant>("shown");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QJsonValue>("sent");

    const auto one = [](const QJsonObject &record) { return QJsonArray{record}; };
    // QJsonObject::value gives Undefined for a key that is not there. That is different from null,
    // so a case can tell "left out" from "sent as null".
    const QJsonValue absent(QJsonValue::Undefined);
    const QString long150(150, QLatin1Char('a'));

    // Customers and locations: the values as the server read them.
    QTest::newRow("customer numeric zip") << "customers" << one({{"name", "b"}, {"zip", 7701}}) << 5 << QVariant("7701")
                                          << "zip" << QJsonValue("7701");
    // Customer texts are not simplified: outer and double spaces and the letter case stay in the
    // preview and in the upload. The vendor cases below expect the opposite for the same field.
    QTest::newRow("customer name kept") << "customers" << one({{"name", "  acme  inc "}}) << 0
                                        << QVariant("  acme  inc ") << "name" << QJsonValue("  acme  inc ");
    QTest::newRow("customer active") << "customers" << one({{"name", "b"}, {"active", true}}) << 10 << QVariant(true)
                                     << "active" << QJsonValue(true);
    // A missing flag counts as false and is sent as false, not left out.
    QTest::newRow("customer without active") << "customers" << one({{"name", "b"}}) << 10 << QVariant(false) << "active"
                                             << QJsonValue(false);
    QTest::newRow("customer phone as given") << "customers" << one({{"name", "b"}, {"phoneNumber", "201-555-0123"}}) << 7
                                             << QVariant("201-555-0123") << "phoneNumber" << QJsonValue("201-555-0123");
    // Two records in falling order: the preview sorts by name, and row 0 as well as the first
    // uploaded record must be "Abe".
    QTest::newRow("customer sorted by name") << "customers" << QJsonArray{QJsonObject{{"name", "Zed"}}, QJsonObject{{"name", "Abe"}}}
                                             << 0 << QVariant("Abe") << "name" << QJsonValue("Abe");
    QTest::newRow("location zip text") << "locations" << one({{"name", "x"}, {"zip", "07001"}}) << 4 << QVariant("07001")
                                       << "zip" << QJsonValue("07001");
    QTest::newRow("location case kept") << "locations" << one({{"name", "x"}, {"state", " tx"}}) << 3 << QVariant(" tx")
                                        << "state" << QJsonValue(" tx");

    // Vendors: simplified, upper-cased, cut; a phone the library knows in E.164 form,
    // any other phone or e-mail kept as written.
    QTest::newRow("vendor name") << "vendors" << one({{"name", "  acme   trucking "}}) << 0 << QVariant("ACME TRUCKING")
                                 << "name" << QJsonValue("ACME TRUCKING");
    // 150 letters are cut to the field's 100 and upper-cased; the test derives the expected text
    // the same way.
    QTest::newRow("vendor long name") << "vendors" << one({{"name", long150}}) << 0 << QVariant(long150.left(100).toUpper())
                                      << "name" << QJsonValue(long150.left(100).toUpper());
    // The state is simply the first two letters in capitals. "Texas" gives "TE": names of states
    // are not looked up and turned into their usual abbreviations.
    QTest::newRow("vendor state") << "vendors" << one({{"state", "Texas"}}) << 5 << QVariant("TE") << "state"
                                  << QJsonValue("TE");
    QTest::newRow("vendor zip") << "vendors" << one({{"zip", "75001 "}}) << 6 << QVariant("75001") << "zip"
                                << QJsonValue("75001");
    // The limit is eight characters, prefix included: "MC-12345678" keeps "MC-12345". Carriers cut
    // the same field to seven.
    QTest::newRow("vendor mc") << "vendors" << one({{"mcNumber", "MC-12345678"}}) << 10 << QVariant("MC-12345") << "mcNumber"
                               << QJsonValue("MC-12345");
    QTest::newRow("vendor usdot") << "vendors" << one({{"usdot", "1234567890"}}) << 13 << QVariant("123456789") << "usdot"
                                  << QJsonValue("123456789");
    QTest::newRow("vendor phone") << "vendors" << one({{"phoneNumber", "(201) 555-0123"}}) << 8 << QVariant("+12015550123")
                                  << "phoneNumber" << QJsonValue("+12015550123");
    QTest::newRow("vendor phone dashes") << "vendors" << one({{"phoneNumber", "201-555-0123"}}) << 8
                                         << QVariant("+12015550123") << "phoneNumber" << QJsonValue("+12015550123");
    QTest::newRow("vendor phone the library refuses, kept") << "vendors" << one({{"phoneNumber", " 555-0199 "}}) << 8
                                                            << QVariant("555-0199") << "phoneNumber"
                                                            << QJsonValue("555-0199");
    QTest::newRow("vendor email case kept") << "vendors" << one({{"email", " Ann@Example.com "}}) << 9
                                            << QVariant("Ann@Example.com") << "email" << QJsonValue("Ann@Example.com");
    QTest::newRow("vendor email without at, kept") << "vendors" << one({{"email", " ann.example.com "}}) << 9
                                                   << QVariant("ann.example.com") << "email"
                                                   << QJsonValue("ann.example.com");
    // When no record of the reply has a type, the preview fills in "Company" and that default is
    // uploaded.
    QTest::newRow("vendor without type column") << "vendors" << one({{"name", "a"}}) << 2 << QVariant("Company") << "type"
                                                << QJsonValue("Company");
    // As soon as one record has a type, the default no longer applies to the others: the cell is
    // empty and the key is left out. So the default depends on the whole reply and not on the
    // single record.
    QTest::newRow("vendor type only elsewhere")
        << "vendors" << QJsonArray{QJsonObject{{"name", "a"}}, QJsonObject{{"name", "b"}, {"type", "Driver"}}} << 2
        << QVariant("") << "type" << absent;
    QTest::newRow("vendor type kept") << "vendors" << one({{"type", " Staff "}}) << 2 << QVariant("Staff") << "type"
                                      << QJsonValue("Staff");
    QTest::newRow("vendor without active") << "vendors" << one({{"name", "a"}}) << 12 << QVariant(false) << "active"
                                           << QJsonValue(false);
    // The text "FALSE" is understood as the flag false; it is not taken as true for being a
    // non-empty text.
    QTest::newRow("vendor active text") << "vendors" << one({{"active", "FALSE"}}) << 12 << QVariant(false) << "active"
                                        << QJsonValue(false);

    // Carriers: every key sent, e-mail cut to 50.
    QTest::newRow("carrier mc") << "carriers" << one({{"mcNumber", "MC-1234567"}}) << 7 << QVariant("MC-1234") << "mcNumber"
                                << QJsonValue("MC-1234");
    // Trimmed and then upper-cased. Cutting before trimming would have left a space and one letter
    // of " tx ".
    QTest::newRow("carrier state") << "carriers" << one({{"state", " tx "}}) << 3 << QVariant("TX") << "state"
                                   << QJsonValue("TX");
    QTest::newRow("carrier zip+4") << "carriers" << one({{"zip", "75001-1234"}}) << 4 << QVariant("75001-1234") << "zip"
                                   << QJsonValue("75001-1234");
    QTest::newRow("carrier email in words") << "carriers" << one({{"email", "write to a@b.com please"}}) << 8
                                            << QVariant("write to a@b.com please") << "email"
                                            << QJsonValue("write to a@b.com please");
    // 30 letters and "@example.com" make 42 characters, so the cut at 50 keeps ", write " as well,
    // with its final space. The text is simplified before it is cut, and not again afterwards.
    const QString longAddress = QString(30, QLatin1Char('x')) + "@example.com, write any time you like";
    QTest::newRow("carrier email cut") << "carriers" << one({{"email", longAddress}}) << 8 << QVariant(longAddress.left(50))
                                       << "email" << QJsonValue(longAddress.left(50));
    QTest::newRow("carrier email without domain dot, kept") << "carriers" << one({{"email", "a@b"}}) << 8
                                                            << QVariant("a@b") << "email" << QJsonValue("a@b");
    QTest::newRow("carrier tax id") << "carriers" << one({{"taxId", "12-3456789012"}}) << 9 << QVariant("12-3456789")
                                    << "taxId" << QJsonValue("12-3456789");
    // Carriers differ from the other kinds: a missing text is sent as an empty text, since each of
    // their 14 keys is part of the upload.
    QTest::newRow("carrier empty scac sent") << "carriers" << one({{"name", "x"}}) << 13 << QVariant("") << "scac"
                                             << QJsonValue("");
    QTest::newRow("carrier phone") << "carriers" << one({{"phoneNumber", "201-555-0123"}}) << 12
                                   << QVariant("+12015550123") << "phoneNumber" << QJsonValue("+12015550123");

    // Trailers.
    QTest::newRow("trailer type kept") << "trailers" << one({{"type", "  Dry   Van Long "}}) << 0 << QVariant("Dry Van Long")
                                       << "type" << QJsonValue("Dry Van Long");
    // Three spaces simplify to nothing. The cell is empty and the key is left out, as if the type
    // had not been given.
    QTest::newRow("trailer blank type") << "trailers" << one({{"type", "   "}}) << 0 << QVariant("") << "type" << absent;
    QTest::newRow("trailer year number") << "trailers" << one({{"year", 2015}}) << 2 << QVariant("2015") << "year"
                                         << QJsonValue("2015");
    // The year is a text of at most four characters: "2015 model" keeps "2015", and the number
    // 2015 becomes the text "2015". Nothing checks that it is a year.
    QTest::newRow("trailer year text") << "trailers" << one({{"year", "2015 model"}}) << 2 << QVariant("2015") << "year"
                                       << QJsonValue("2015");
    QTest::newRow("trailer state") << "trailers" << one({{"state", "Ohio"}}) << 6 << QVariant("OH") << "state"
                                   << QJsonValue("OH");
    // Temperatures are texts cut to five characters. "-20.5F" looks converted but is merely cut;
    // "35 degrees" becomes "35 DE", which shows that no number is read out of it.
    QTest::newRow("trailer temperature") << "trailers" << one({{"temperatureMin", "-20.5F"}}) << 9 << QVariant("-20.5")
                                         << "temperatureMin" << QJsonValue("-20.5");
    QTest::newRow("trailer temperature words") << "trailers" << one({{"temperatureMax", "35 degrees"}}) << 10
                                               << QVariant("35 DE") << "temperatureMax" << QJsonValue("35 DE");
    // 300 letters, far beyond the limits of the other texts, to show that the owner is upper-cased
    // but not cut.
    const QString longOwner(300, QLatin1Char('o'));
    QTest::newRow("trailer owner uncut") << "trailers" << one({{"ownerId", longOwner}}) << 3
                                         << QVariant(longOwner.toUpper()) << "ownerId" << QJsonValue(longOwner.toUpper());
    // The weight is a real number column. A thousands comma makes the text unreadable as a number
    // and gives 0, while "45000" gives 45000.
    QTest::newRow("trailer weight comma") << "trailers" << one({{"weight", "45,000"}}) << 4 << QVariant(0) << "weight"
                                          << QJsonValue(0);
    QTest::newRow("trailer weight") << "trailers" << one({{"weight", "45000"}}) << 4 << QVariant(45000) << "weight"
                                    << QJsonValue(45000);
    QTest::newRow("trailer expiration") << "trailers" << one({{"expirationDate", "2026-03-31"}}) << 12
                                        << QVariant(QDate(2026, 3, 31)) << "expirationDate" << QJsonValue("2026-03-31");
    // The expiration is a true date column that reads ISO dates. A date with slashes is invalid,
    // shows as no date and is uploaded as null rather than as the original text.
    QTest::newRow("trailer expiration not iso") << "trailers" << one({{"expirationDate", "03/31/2026"}}) << 12
                                                << QVariant(QDate()) << "expirationDate" << QJsonValue(QJsonValue::Null);
    QTest::newRow("trailer purchase as replied") << "trailers" << one({{"purchaseDate", "2026-01-15"}}) << 8
                                                 << QVariant("2026-01-15") << "purchaseDate" << QJsonValue("2026-01-15");
    // The purchase date is passed on as text. If no record has it, the cell and the upload are an
    // empty text.
    QTest::newRow("trailer purchase nowhere") << "trailers" << one({{"unitNumber", "T"}}) << 8 << QVariant("")
                                              << "purchaseDate" << QJsonValue("");
    // If another record has the key, the one without it gets null in both places instead of the
    // empty text of the previous case. The unit numbers make T1 the first row.
    QTest::newRow("trailer purchase elsewhere")
        << "trailers" << QJsonArray{QJsonObject{{"unitNumber", "T1"}}, QJsonObject{{"unitNumber", "T2"}, {"purchaseDate", "2026-01-15"}}}
        << 8 << QVariant() << "purchaseDate" << QJsonValue(QJsonValue::Null);

    // Drivers: simplified, upper-cased and cut; type and gender as written, with
    // defaults only when no record has them; pay keys as texts; SSN and fuel card raw.
    const QString long120(120, QLatin1Char('b'));
    const QString long50(50, QLatin1Char('c'));
    // The ELD link of a record without one: the object is still sent, with both members null.
    const QJsonObject noEld{{"eldId", QJsonValue::Null}, {"providerId", QJsonValue::Null}};
    QTest::newRow("driver first name") << "drivers" << one({{"firstName", "  ana   maria "}}) << 0 << QVariant("ANA MARIA")
                                       << "firstName" << QJsonValue("ANA MARIA");
    QTest::newRow("driver last name cut") << "drivers" << one({{"lastName", long120}}) << 1
                                          << QVariant(long120.left(100).toUpper()) << "lastName"
                                          << QJsonValue(long120.left(100).toUpper());
    // The first two letters again: "New York" becomes "NE", not the usual abbreviation.
    QTest::newRow("driver state") << "drivers" << one({{"state", "New York"}}) << 5 << QVariant("NE") << "state"
                                  << QJsonValue("NE");
    QTest::newRow("driver licence state") << "drivers" << one({{"licenseState", "ny"}}) << 16 << QVariant("NY")
                                          << "licenseState" << QJsonValue("NY");
    QTest::newRow("driver zip cut") << "drivers" << one({{"zip", "123456789012"}}) << 7 << QVariant("1234567890") << "zip"
                                    << QJsonValue("1234567890");
    QTest::newRow("driver country cut") << "drivers" << one({{"country", long50}}) << 6
                                        << QVariant(long50.left(45).toUpper()) << "country"
                                        << QJsonValue(long50.left(45).toUpper());
    QTest::newRow("driver tax form") << "drivers" << one({{"taxForm", "w2"}}) << 35 << QVariant("W2") << "taxForm"
                                     << QJsonValue("W2");
    // Outer spaces go but the case stays, because the type is passed on as a word of the server's
    // and not as free text to be upper-cased.
    QTest::newRow("driver type case kept") << "drivers" << one({{"type", " owner "}}) << 2 << QVariant("owner") << "type"
                                           << QJsonValue("owner");
    QTest::newRow("driver without type column") << "drivers" << one({{"firstName", "a"}}) << 2 << QVariant("Company")
                                                << "type" << QJsonValue("Company");
    // The drivers follow the vendors' rule: the default "Company" applies when the whole reply
    // lacks the key. Here the second record has a type, so the first one shows an empty text and
    // sends no key.
    QTest::newRow("driver type only elsewhere")
        << "drivers" << QJsonArray{QJsonObject{{"firstName", "a"}}, QJsonObject{{"firstName", "b"}, {"type", "Owner"}}}
        << 2 << QVariant("") << "type" << absent;
    QTest::newRow("driver without gender column") << "drivers" << one({{"firstName", "a"}}) << 10 << QVariant("Male")
                                                  << "gender" << QJsonValue("Male");
    QTest::newRow("driver gender only elsewhere")
        << "drivers" << QJsonArray{QJsonObject{{"firstName", "a"}}, QJsonObject{{"firstName", "b"}, {"gender", "Female"}}}
        << 10 << QVariant("") << "gender" << absent;
    // The preview holds the pay method as a number and the upload sends it as text. Without the
    // key the default is 1, sent as "1"; the deduction fields likewise travel as texts.
    QTest::newRow("driver without pay method") << "drivers" << one({{"firstName", "a"}}) << 22 << QVariant(1)
                                               << "payMethod" << QJsonValue("1");
    QTest::newRow("driver pay method") << "drivers" << one({{"payMethod", 4}}) << 22 << QVariant(4) << "payMethod"
                                       << QJsonValue("4");
    QTest::newRow("driver fuel card deducted") << "drivers" << one({{"fuelCardDeducted", 2}}) << 30 << QVariant(2)
                                               << "fuelCardDeducted" << QJsonValue("2");
    QTest::newRow("driver without toll deduction") << "drivers" << one({{"firstName", "a"}}) << 34 << QVariant(0)
                                                   << "deductTolls" << QJsonValue("0");
    QTest::newRow("driver phone") << "drivers" << one({{"phoneNumber", " (201) 555-0123 "}}) << 12
                                  << QVariant("+12015550123") << "phoneNumber" << QJsonValue("+12015550123");
    QTest::newRow("driver emergency phone the library refuses, kept")
        << "drivers" << one({{"emergencyPhoneNumber", "555-0199"}}) << 14 << QVariant("555-0199") << "emergencyPhoneNumber"
        << QJsonValue("555-0199");
    QTest::newRow("driver email among words") << "drivers" << one({{"email", " write to Ann@Example.com now "}}) << 26
                                              << QVariant("write to Ann@Example.com now") << "email"
                                              << QJsonValue("write to Ann@Example.com now");
    QTest::newRow("driver email without final part, kept") << "drivers" << one({{"email", "ann@example"}}) << 26
                                                           << QVariant("ann@example") << "email"
                                                           << QJsonValue("ann@example");
    // 95 letters and "@example.com" make 107 characters. The cut at 100 leaves "@exam", and the
    // shortened address is kept and sent; it is not dropped for having become incomplete.
    const QString cutAddress = QString(95, QLatin1Char('a')) + "@exam";
    QTest::newRow("driver email cut, kept as cut")
        << "drivers" << one({{"email", QString(95, QLatin1Char('a')) + "@example.com"}}) << 26 << QVariant(cutAddress)
        << "email" << QJsonValue(cutAddress);
    // Not simplified at all: the double space in the middle and the outer spaces are data here.
    // The driver's fuel card is treated the same way, whereas a truck's fuel card is simplified.
    QTest::newRow("driver ssn raw") << "drivers" << one({{"ssn", " 123 45  6789 "}}) << 27 << QVariant(" 123 45  6789 ")
                                    << "ssn" << QJsonValue(" 123 45  6789 ");
    QTest::newRow("driver fuel card raw") << "drivers" << one({{"fuelCardNumber", " 7083 0012 "}}) << 29
                                          << QVariant(" 7083 0012 ") << "fuelCardNumber" << QJsonValue(" 7083 0012 ");
    // A date with a time is reduced to its day, both in the cell and in the upload.
    QTest::newRow("driver birth date and time") << "drivers" << one({{"birthDate", "1990-05-17T12:00:00Z"}}) << 11
                                                << QVariant(QDate(1990, 5, 17)) << "birthDate" << QJsonValue("1990-05-17");
    QTest::newRow("driver birth date month first") << "drivers" << one({{"birthDate", "13/31/1990"}}) << 11
                                                   << QVariant(QDate()) << "birthDate" << QJsonValue(QJsonValue::Null);
    // Shown in the preview but held back from the upload, so the expected value is a missing key
    // and not null.
    QTest::newRow("driver mvr date stays home") << "drivers" << one({{"mvrDate", "2026-01-05"}}) << 21
                                                << QVariant(QDate(2026, 1, 5)) << "mvrDate" << absent;
    // The column titled "Total Miles" is fed by the key "payValue". The number keeps its third
    // decimal, 0.555, and is sent as a number unlike the pay method.
    QTest::newRow("driver total miles") << "drivers" << one({{"payValue", 0.555}}) << 23 << QVariant(0.555) << "payValue"
                                        << QJsonValue(0.555);
    QTest::newRow("driver pay to nowhere") << "drivers" << one({{"firstName", "a"}}) << 9 << QVariant() << "payToId"
                                           << QJsonValue(QJsonValue::Null);
    // 0 and null mean different things for whom to pay: null when the whole reply lacks the key, 0
    // when another record has it and this one does not.
    QTest::newRow("driver pay to elsewhere")
        << "drivers" << QJsonArray{QJsonObject{{"firstName", "a"}}, QJsonObject{{"firstName", "b"}, {"payToId", 5}}}
        << 9 << QVariant(0) << "payToId" << QJsonValue(0);
    QTest::newRow("driver without eld") << "drivers" << one({{"firstName", "a"}}) << 37 << QVariant() << "eld"
                                        << QJsonValue(noEld);

    // Trucks: the year and fuel card keep their case, "mpG" a number or 0, the
    // location date its date only, no fuel type no key.
    QTest::newRow("truck year number") << "trucks" << one({{"year", 2021}}) << 2 << QVariant("2021") << "year"
                                       << QJsonValue("2021");
    // Cut to four characters but not upper-cased, in contrast to the make and the unit number of
    // the same truck.
    QTest::newRow("truck year case kept") << "trucks" << one({{"year", "abcde"}}) << 2 << QVariant("abcd") << "year"
                                          << QJsonValue("abcd");
    QTest::newRow("truck make") << "trucks" << one({{"make", " volvo   trucks "}}) << 1 << QVariant("VOLVO TRUCKS") << "make"
                                << QJsonValue("VOLVO TRUCKS");
    QTest::newRow("truck vin") << "trucks" << one({{"vinNumber", "4v4nc9eh5mn000001"}}) << 12
                               << QVariant("4V4NC9EH5MN000001") << "vinNumber" << QJsonValue("4V4NC9EH5MN000001");
    QTest::newRow("truck unit cut") << "trucks" << one({{"unitNumber", long120}}) << 4
                                    << QVariant(long120.left(100).toUpper()) << "unitNumber"
                                    << QJsonValue(long120.left(100).toUpper());
    QTest::newRow("truck mpg") << "trucks" << one({{"mpG", " 6.5 "}}) << 19 << QVariant(6.5) << "mpG" << QJsonValue(6.5);
    // A decimal comma does not read as a number and gives 0, while " 6.5 " with its spaces gives
    // 6.5.
    QTest::newRow("truck mpg comma") << "trucks" << one({{"mpG", "6,5"}}) << 19 << QVariant(0.0) << "mpG" << QJsonValue(0);
    QTest::newRow("truck location date") << "trucks" << one({{"locationDate", "2026-02-03T10:20:00Z"}}) << 23
                                         << QVariant(QDate(2026, 2, 3)) << "locationDate" << QJsonValue("2026-02-03");
    QTest::newRow("truck fuel type kept") << "trucks" << one({{"fuelType", " diesel "}}) << 18 << QVariant("diesel")
                                          << "fuelType" << QJsonValue("diesel");
    QTest::newRow("truck without fuel type") << "trucks" << one({{"unitNumber", "T"}}) << 18 << QVariant("") << "fuelType"
                                             << absent;
    // Simplified, so the double space becomes one, yet not upper-cased.
    QTest::newRow("truck fuel card case kept") << "trucks" << one({{"fuelCardNumber", " ab  12 "}}) << 17
                                               << QVariant("ab 12") << "fuelCardNumber" << QJsonValue("ab 12");
    QTest::newRow("truck owner nowhere") << "trucks" << one({{"unitNumber", "T"}}) << 3 << QVariant() << "ownerId"
                                         << QJsonValue(QJsonValue::Null);
    // The vehicle id stays a text although driver ids may be numbers, and the provider's id keeps
    // its number type. Place 25 is the hidden one after the shown columns.
    QTest::newRow("truck eld id text")
        << "trucks" << one({{"unitNumber", "T"}, {"eld", QJsonObject{{"eldId", "veh-7"}, {"providerId", 3}}}}) << 25
        << QVariant("veh-7") << "eld" << QJsonValue(QJsonObject{{"eldId", "veh-7"}, {"providerId", 3}});
}

void TestImportModels::recordCleaning()
{
    QFETCH(QString, kind);
    QFETCH(QJsonArray, reply);
    QFETCH(int, column);
    QFETCH(QVariant, shown);
    QFETCH(QString, key);
    QFETCH(QJsonValue, sent);

    std::unique_ptr<ImportModel> made(ImportFactory().model(kind));
    auto *model = qobject_cast<ImportTableModel *>(made.get());
    QVERIFY(model);
    QAbstractItemModelTester tester(model->tableModel());
    // The kind's name is also its path on the server for the kinds tested here, so both routes are
    // derived from it.
    m_server->script("POST", kind + "/parse", {answer(200, reply)});
    m_server->script("POST", kind + "/bulk", {counts(reply.size())});
    QSignalSpy loaded(model, &ImportModel::loaded);
    model->load(file("sheet.xlsx"));
    QVERIFY(waitFor(loaded));
    QCOMPARE(model->tableModel()->rowCount(), reply.size());
    // Row 0 is the first row after the preview's own sort, which need not be the first record of
    // the reply.
    const QVariant value = model->tableModel()->rowData(0).at(column);
    // An empty expected value accepts an invalid variant as well as a null one, since either shows
    // as an empty cell. All other expectations are compared with their type, so the text "7701"
    // and the number 7701 are not interchangeable.
    if (shown.isNull())
        QVERIFY2(value.isNull() || !value.isValid(), qPrintable(value.toString()));
    else
        QCOMPARE(value, shown);

    // These kinds upload what is ticked. Without this line the upload would end with the error for
    // nothing to import.
    model->tableModel()->checkAll();
    QCOMPARE(upload(*model).first, QStringLiteral("success"));
    const QJsonArray records =
        QJsonDocument::fromJson(m_server->journal(kind + "/bulk").first()["body"].toString().toUtf8()).array();
    QCOMPARE(records.size(), reply.size());
    const QJsonObject record = records.first().toObject();
    // A missing key comes back as Undefined and so matches the cases that expect no key.
    QCOMPARE(record.value(key), sent);
    // Carriers send every key; no kind sends an id or a key no column names.
    if (kind == "carriers")
        QCOMPARE(record.size(), 14);
    QVERIFY(!record.contains("id"));
}

// The rows ticked are the rows uploaded, whatever the user sorted since; no
// tick sends nothing, and a CSV file is not sent at all.
void TestImportModels::checkedRowsUploaded_data()
{
    // `empty` is the kind's own wording, used both for an upload without ticks and for a parse
    // without rows. Singular and plural differ from kind to kind.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("empty");
    QTest::newRow("customers") << "customers" << "name" << 0 << "We couldn't find any Customers to import";
    QTest::newRow("locations") << "locations" << "name" << 0 << "We couldn't find any Locations to import";
    QTest::newRow("vendors") << "vendors" << "name" << 0 << "We couldn't find any Vendor to import";
    QTest::newRow("carriers") << "carriers" << "name" << 0 << "We couldn't find any Carrier to import";
    QTest::newRow("trailers") << "trailers" << "unitNumber" << 13 << "We couldn't find any Trailer to import";
    QTest::newRow("drivers") << "drivers" << "firstName" << 0 << "We couldn't find any Driver to import";
}

void TestImportModels::checkedRowsUploaded()
{
    QFETCH(QString, kind);
    QFETCH(QString, key);
    QFETCH(int, column);
    QFETCH(QString, empty);

    std::unique_ptr<ImportModel> made(ImportFactory().model(kind));
    auto *model = qobject_cast<ImportTableModel *>(made.get());
    QVERIFY(model);
    // B, A, C is neither rising nor falling, so the sorts below really have to move rows.
    const QJsonArray reply{QJsonObject{{key, "B"}}, QJsonObject{{key, "A"}}, QJsonObject{{key, "C"}}};
    // The second parse reply is empty and is kept for the last step; the load of the CSV file in
    // between must not use it up.
    m_server->script("POST", kind + "/parse", {answer(200, reply), answer(200, QJsonArray())});
    m_server->script("POST", kind + "/bulk", {counts(2)});
    QSignalSpy loaded(model, &ImportModel::loaded);
    model->load(file("sheet.xlsx"));
    QVERIFY(waitFor(loaded));

    // No tick: an error and no request.
    QCOMPARE(upload(*model), qMakePair(QStringLiteral("error"), empty));
    QCOMPARE(m_server->journal(kind + "/bulk").size(), 0);

    // The rows are found by their value because the preview has already sorted them. B is left
    // unticked on purpose.
    for (int row = 0; row < model->tableModel()->rowCount(); ++row) {
        const QString value = model->tableModel()->rowData(row).at(column).toString();
        if (value == "A" || value == "C")
            model->tableModel()->setChecked(row, true);
    }
    // Sorted after ticking: the order is now C, B, A, and the marks must have moved along with
    // their rows.
    model->tableModel()->sort(column, Qt::DescendingOrder);
    QCOMPARE(model->tableModel()->rowData(0).at(column), QVariant("C"));
    QCOMPARE(upload(*model).first, QStringLiteral("success"));
    QStringList sent;
    for (const QJsonValue &record :
         QJsonDocument::fromJson(m_server->journal(kind + "/bulk").first()["body"].toString().toUtf8()).array())
        sent.append(record[key].toString());
    // B is left out, and the upload follows the order the preview has now, C before A, not the
    // order of the reply or of the ticking.
    QCOMPARE(sent, (QStringList{"C", "A"}));

    // A CSV file only ends the load; an empty reply is the kind's own message.
    m_server->clearJournal();
    QSignalSpy loadedCsv(model, &ImportModel::loaded);
    // The capital ending still counts as CSV. loaded() comes inside the call and no parse request
    // is made.
    model->load(file("sheet.CSV"));
    QCOMPARE(loadedCsv.size(), 1);
    QCOMPARE(m_server->journal(kind + "/parse").size(), 0);
    QSignalSpy errors(model, &ImportModel::error);
    model->load(file("sheet.xlsx"));
    QVERIFY(waitFor(errors));
    QCOMPARE(errors.constFirst().constFirst().toString(), empty);
    // Here the empty reply clears the rows of the earlier file. Other kinds keep their preview in
    // this situation, as the test of repeated loads shows.
    QCOMPARE(model->tableModel()->rowCount(), 0);
}

// Document type names: simplified and cut, rows without a name left out, all of
// them in one request whatever page is shown, a second file replacing the first.
void TestImportModels::documentTypes()
{
    DocumentTypesModel model(QStringLiteral("driver-document-types"));
    QAbstractItemModelTester tester(model.tableModel());
    // Three special records: one with loose spaces, one of 60 letters and one without a name.
    QJsonArray many{QJsonObject{{"name", "  Medical   card "}}, QJsonObject{{"name", QString(60, QLatin1Char('n'))}},
                    QJsonObject{{"other", "no name"}}};
    // 148 records, from Type 3 to Type 150. With the three before them the reply has 151 records,
    // of which 150 have a name.
    for (int i = 3; i <= 150; ++i)
        many.append(QJsonObject{{"name", QStringLiteral("Type %1").arg(i)}});
    m_server->script("POST", "driver-document-types/parse",
                     {answer(200, many), answer(200, QJsonArray{QJsonObject{{"name", "Permit"}}})});
    // This path answers with a success flag and no counts, so the upload ends with saved() and not
    // with the report of the chunked kinds.
    m_server->script("POST", "driver-document-types/bulk", {answer(200, QJsonObject{{"success", true}}),
                                                            answer(200, QJsonObject{{"success", true}})});
    QSignalSpy loaded(&model, &ImportModel::loaded);
    QSignalSpy saved(&model, &ImportModel::saved);
    QSignalSpy errors(&model, &ImportModel::error);
    model.load(file("types.xlsx"));
    QVERIFY(waitFor(loaded));
    // count() is the number of rows in all pages and rowCount() the number on the shown page,
    // limited to 100. The upload must send 150.
    QCOMPARE(model.tableModel()->count(), 150);
    QCOMPARE(model.tableModel()->rowCount(), 100);
    QCOMPARE(model.tableModel()->rowData(0).at(0), QVariant("Medical card"));
    model.save();
    QVERIFY(waitFor(saved));
    QVERIFY(errors.isEmpty());
    const QJsonArray requests = m_server->journal("driver-document-types/bulk");
    QCOMPARE(requests.size(), 1);
    const QJsonArray names = QJsonDocument::fromJson(requests.first()["body"].toString().toUtf8()).array();
    QCOMPARE(names.size(), 150);
    QCOMPARE(names.at(0).toObject(), (QJsonObject{{"name", "Medical card"}}));
    // 60 letters are cut to 50. The record without a name is gone, so the last one sent is Type
    // 150, which is not on the shown page.
    QCOMPARE(names.at(1)["name"].toString(), QString(50, QLatin1Char('n')));
    QCOMPARE(names.last()["name"].toString(), QStringLiteral("Type 150"));

    m_server->clearJournal();
    model.load(file("types.xlsx"));
    QVERIFY(waitFor(loaded, 2));
    QCOMPARE(model.tableModel()->count(), 1);
    model.save();
    QVERIFY(waitFor(saved, 2));
    QCOMPARE(QJsonDocument::fromJson(m_server->journal("driver-document-types/bulk").first()["body"].toString().toUtf8()).array(),
             (QJsonArray{QJsonObject{{"name", "Permit"}}}));

    // A CSV file sends nothing and leaves the preview as it is.
    m_server->clearJournal();
    model.load(file("types.csv"));
    // The third loaded() comes inside the call for the CSV file, while the journal stays empty and
    // the one row of the second file remains.
    QCOMPARE(loaded.size(), 3);
    QCOMPARE(m_server->journal("driver-document-types/parse").size(), 0);
    QCOMPARE(model.tableModel()->count(), 1);
}

// A failed upload is reported, and the window is not told it was saved.
void TestImportModels::documentTypesUploadFails()
{
    DocumentTypesModel model(QStringLiteral("company-document-types"));
    m_server->script("POST", "company-document-types/parse", {answer(200, QJsonArray{QJsonObject{{"name", "Permit"}}})});
    m_server->script("POST", "company-document-types/bulk", {answer(500, QJsonObject{{"message", "Disk full"}})});
    QSignalSpy loaded(&model, &ImportModel::loaded);
    QSignalSpy saved(&model, &ImportModel::saved);
    QSignalSpy errors(&model, &ImportModel::error);
    model.load(file("types.xlsx"));
    QVERIFY(waitFor(loaded));
    model.save();
    QVERIFY(waitFor(errors));
    QVERIFY2(errors.constFirst().constFirst().toString().contains("Disk full"),
             qPrintable(errors.constFirst().constFirst().toString()));
    // A saved() that was merely queued would arrive now, so the check that it did not come is
    // meaningful.
    QCoreApplication::processEvents();
    QVERIFY(saved.isEmpty());
}

// The keys of the first upload object: text keys left out when empty, the MVR
// date never, the ELD link always.
void TestImportModels::fleetUploadKeys_data()
{
    // The keys are listed completely, so a key that starts or stops being sent fails here even if
    // its value looks right elsewhere.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QJsonArray>("reply");
    QTest::addColumn<QStringList>("keys");

    // The keys sent for any driver. Type, gender and tax form are missing from the list because
    // they are left out when empty, and the MVR date because it is not uploaded at all.
    const QStringList driverKeys{"firstName", "lastName", "address", "city", "state", "zip", "country", "active",
                                 "payToId", "birthDate", "emergencyContact", "emergencyPhoneNumber", "phoneNumber",
                                 "licenseNumber", "licenseState", "licenseExpirationDate", "hireDate", "terminationDate",
                                 "reviewDate", "payMethod", "payValue", "payValue2", "medicalCardExpiration", "email",
                                 "ssn", "sendPayUnit", "fuelCardNumber", "fuelCardDeducted", "payToOwnerId",
                                 "payValueOwner", "eligibleForRehire", "deductTolls", "firstCdlIssuanceDate", "eld"};
    // The second record has type and gender, which takes the defaults away from the first. The
    // first one is the row ticked, so none of the three optional keys is sent.
    QTest::newRow("drivers, keys elsewhere")
        << "drivers"
        << QJsonArray{QJsonObject{{"firstName", "a"}, {"mvrDate", "2026-01-01"}},
                      QJsonObject{{"firstName", "b"}, {"type", "Owner"}, {"gender", "Female"}, {"taxForm", "W2"}}}
        << driverKeys;
    // With a single record the defaults for type and gender apply and their keys appear; the tax
    // form is there because the record has one. The list is copied before adding, so the shared
    // one stays as it is.
    QTest::newRow("drivers, defaults")
        << "drivers" << QJsonArray{QJsonObject{{"firstName", "a"}, {"taxForm", "F1099"}}}
        << (QStringList(driverKeys) << "type" << "gender" << "taxForm");
    const QStringList truckKeys{"active", "make", "year", "ownerId", "companyId", "unitNumber", "driverId",
                                "assignedDate", "coDriverId", "dispatcherId", "model", "tag", "state", "vinNumber",
                                "expirationDate", "purchaseDate", "liabilityOnDate", "liabilityOffDate",
                                "fuelCardNumber", "mpG", "customerId", "locationId", "trailerId", "locationDate", "eld"};
    QTest::newRow("trucks without fuel type") << "trucks" << QJsonArray{QJsonObject{{"unitNumber", "T"}}} << truckKeys;
    QTest::newRow("trucks with fuel type") << "trucks"
                                           << QJsonArray{QJsonObject{{"unitNumber", "T"}, {"fuelType", "Diesel"}}}
                                           << (QStringList(truckKeys) << "fuelType");
}

void TestImportModels::fleetUploadKeys()
{
    QFETCH(QString, kind);
    QFETCH(QJsonArray, reply);
    QFETCH(QStringList, keys);

    std::unique_ptr<ImportModel> made(ImportFactory().model(kind));
    auto *model = qobject_cast<ImportTableModel *>(made.get());
    QVERIFY(model);
    m_server->script("POST", kind + "/parse", {answer(200, reply)});
    m_server->script("POST", kind + "/bulk", {counts(reply.size())});
    QSignalSpy loaded(model, &ImportModel::loaded);
    model->load(file("sheet.xlsx"));
    QVERIFY(waitFor(loaded));
    // One tick, so the upload holds exactly the first row even when the reply had two records.
    model->tableModel()->setChecked(0, true);
    QCOMPARE(upload(*model).first, QStringLiteral("success"));
    const QJsonArray records =
        QJsonDocument::fromJson(m_server->journal(kind + "/bulk").first()["body"].toString().toUtf8()).array();
    QCOMPARE(records.size(), 1);
    QStringList sent = records.first().toObject().keys();
    sent.sort();
    // Both lists are sorted, since the order of keys in a JSON object carries no meaning.
    keys.sort();
    QCOMPARE(sent, keys);
}

// What a second load leaves in the preview when it fails or finds nothing: the
// drivers' file road empties it first, the trucks' file road and the plain
// provider road keep it, the ELD kinds start over.
void TestImportModels::previewAfterLoad_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("fromProvider");
    QTest::addColumn<QJsonObject>("second");
    QTest::addColumn<int>("rows");

    // The two ways a second load can come to nothing: a refusal with its own message, and a good
    // reply without rows.
    const QJsonObject failure = answer(500, QJsonObject{{"message", "Parse failed"}});
    const QJsonObject empty = answer(200, QJsonArray());
    QTest::newRow("drivers file, failure") << "drivers" << false << failure << 0;
    QTest::newRow("drivers file, empty") << "drivers" << false << empty << 0;
    // The same kind and the same failure, but through the provider road: both rows of the first
    // load stay, where the file road above leaves none.
    QTest::newRow("drivers provider, failure") << "drivers" << true << failure << 2;
    QTest::newRow("drivers provider, empty") << "drivers" << true << empty << 2;
    QTest::newRow("trucks file, failure") << "trucks" << false << failure << 2;
    QTest::newRow("trucks file, empty") << "trucks" << false << empty << 2;
    QTest::newRow("drivers eld, failure") << "drivers_eld" << true << failure << 0;
    QTest::newRow("trucks eld, empty") << "trucks_eld" << true << empty << 0;
}

void TestImportModels::previewAfterLoad()
{
    QFETCH(QString, kind);
    QFETCH(bool, fromProvider);
    QFETCH(QJsonObject, second);
    QFETCH(int, rows);

    std::unique_ptr<ImportModel> made(ImportFactory().model(kind));
    auto *model = qobject_cast<ImportTableModel *>(made.get());
    QVERIFY(model);
    // The part before the underscore is the path: "drivers_eld" and "drivers" both use "drivers".
    const QString path = kind.section('_', 0, 0);
    // Each record has a first name and a unit number, so the same reply makes two rows for drivers
    // as well as for trucks.
    const QJsonArray two{QJsonObject{{"firstName", "A"}, {"unitNumber", "1"}},
                         QJsonObject{{"firstName", "B"}, {"unitNumber", "2"}}};
    m_server->script("POST", path + "/parse", {answer(200, two), second});
    // Waits for the end of processing instead of loaded(), because the provider road does not emit
    // that signal and a failed load does not either.
    auto loadOnce = [&] {
        if (fromProvider)
            model->loadFromProvider(17);
        else
            model->load(file("sheet.xlsx"));
        return TestWaits::waitFor([&] { return !model->processing(); }, 15000);
    };
    QVERIFY(loadOnce());
    QCOMPARE(model->tableModel()->rowCount(), 2);
    // Created after the first load, so the single error counted belongs to the second one.
    QSignalSpy errors(model, &ImportModel::error);
    QVERIFY(loadOnce());
    QCOMPARE(errors.size(), 1);
    if (second.value("status").toInt() == 200)
        QCOMPARE(errors.constFirst().constFirst().toString(),
                 path == "drivers" ? "We couldn't find any Driver to import" : "We couldn't find any Truck to import");
    QCOMPARE(model->tableModel()->rowCount(), rows);
}

// The provider road: the account's id as JSON, no loaded(), and the id in the
// upload's query only after a reply with rows; a later file keeps it.
void TestImportModels::providerRoad_data()
{
    QTest::addColumn<QString>("kind");
    for (const char *kind : {"drivers", "trucks", "drivers_eld", "trucks_eld"})
        QTest::newRow(kind) << kind;
}

void TestImportModels::providerRoad()
{
    QFETCH(QString, kind);

    std::unique_ptr<ImportModel> made(ImportFactory().model(kind));
    auto *model = qobject_cast<ImportTableModel *>(made.get());
    QVERIFY(model);
    const QString path = kind.section('_', 0, 0);
    const QJsonArray rows{QJsonObject{{"firstName", "A"}, {"unitNumber", "1"}}};
    // Four parse replies in the order of the steps below: an account without rows, a file, an
    // account with one row, a file again.
    m_server->script("POST", path + "/parse",
                     {answer(200, QJsonArray()), answer(200, rows), answer(200, rows), answer(200, rows)});
    m_server->script("POST", path + "/bulk", {counts(1)}, true);
    auto fromProvider = [&](uint id) {
        model->loadFromProvider(id);
        return TestWaits::waitFor([&] { return !model->processing(); }, 15000);
    };
    // The query of the latest upload with the upload's own id taken out, leaving nothing or the
    // account.
    auto lastQuery = [&] { return kindQuery(m_server->journal(path + "/bulk").last()); };
    QSignalSpy loaded(model, &ImportModel::loaded);

    // An account without rows: an error, and no id for later uploads.
    QSignalSpy errors(model, &ImportModel::error);
    QVERIFY(fromProvider(9));
    QCOMPARE(errors.size(), 1);
    const QJsonArray parses = m_server->journal(path + "/parse");
    QCOMPARE(parses.size(), 1);
    // This road sends JSON with the account's id and no form with a file.
    QCOMPARE(StandInServer::bodyOf(parses.first()), (QJsonObject{{"providerId", 9}}));
    model->load(file("sheet.xlsx"));
    QVERIFY(waitFor(loaded));
    model->tableModel()->checkAll();
    QCOMPARE(upload(*model).first, QStringLiteral("success"));
    // Account 9 had no rows, so its id must not stick: the rows uploaded here came from a file,
    // and the query names no account.
    QCOMPARE(lastQuery(), QString());

    QVERIFY(fromProvider(17));
    // Still the one signal of the file load before it: the provider road fills the preview without
    // emitting loaded().
    QCOMPARE(loaded.size(), 1);
    QCOMPARE(model->tableModel()->rowCount(), 1);
    model->tableModel()->checkAll();
    QCOMPARE(upload(*model).first, QStringLiteral("success"));
    QCOMPARE(lastQuery(), QStringLiteral("providerId=17"));

    model->load(file("sheet.xlsx"));
    QVERIFY(waitFor(loaded, 2));
    model->tableModel()->checkAll();
    QCOMPARE(upload(*model).first, QStringLiteral("success"));
    // The account stays attached to the model after a later file load, so this upload names
    // account 17 although its rows came from the file.
    QCOMPARE(lastQuery(), QStringLiteral("providerId=17"));
}

// The ELD kinds' rows: upper-cased whatever the settings say, a phone the library
// refuses kept, ELD values null when no record has them and 0 when only others do.
void TestImportModels::eldRows_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QJsonArray>("reply");
    QTest::addColumn<int>("column");
    QTest::addColumn<QVariant>("shown");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QJsonValue>("sent");

    const auto one = [](const QJsonObject &record) { return QJsonArray{record}; };
    const QJsonValue absent(QJsonValue::Undefined);
    // What a record without an ELD link sends when no other record has one either.
    const QJsonObject noLink{{"eldId", QJsonValue::Null}, {"providerId", QJsonValue::Null}};
    QTest::newRow("driver name upper") << "drivers_eld" << one({{"firstName", "ana maria"}}) << 0
                                       << QVariant("ANA MARIA") << "firstName" << QJsonValue("ANA MARIA");
    QTest::newRow("driver licence upper") << "drivers_eld" << one({{"licenseNumber", "d123-x"}}) << 3 << QVariant("D123-X")
                                          << "licenseNumber" << QJsonValue("D123-X");
    QTest::newRow("driver email as given") << "drivers_eld" << one({{"email", "Ann@Example.com"}}) << 5
                                           << QVariant("Ann@Example.com") << "email" << QJsonValue("Ann@Example.com");
    QTest::newRow("driver phone") << "drivers_eld" << one({{"phoneNumber", "(201) 555-0123"}}) << 2
                                  << QVariant("+12015550123") << "phoneNumber" << QJsonValue("+12015550123");
    // A number the library does not accept, here one without an area code, is kept as written
    // instead of being dropped.
    QTest::newRow("driver phone refused kept") << "drivers_eld" << one({{"phoneNumber", "555-0123"}}) << 2
                                               << QVariant("555-0123") << "phoneNumber" << QJsonValue("555-0123");
    // Place 6 is the first one after the six shown columns: the flag is not visible in the preview
    // but is still uploaded.
    QTest::newRow("driver active") << "drivers_eld" << one({{"active", true}}) << 6 << QVariant(true) << "active"
                                   << QJsonValue(true);
    QTest::newRow("driver without eld") << "drivers_eld" << one({{"firstName", "a"}}) << 7 << QVariant() << "eld"
                                        << QJsonValue(noLink);
    // The second record has a link, so the first gets 0 for both members instead of null. As with
    // the default type, the value of one row depends on the whole reply.
    QTest::newRow("driver eld elsewhere")
        << "drivers_eld"
        << QJsonArray{QJsonObject{{"firstName", "a"}},
                      QJsonObject{{"firstName", "b"}, {"eld", QJsonObject{{"eldId", 5}, {"providerId", 17}}}}}
        << 7 << QVariant(0) << "eld" << QJsonValue(QJsonObject{{"eldId", 0}, {"providerId", 0}});
    QTest::newRow("driver eld") << "drivers_eld"
                                << one({{"firstName", "a"}, {"eld", QJsonObject{{"eldId", 5}, {"providerId", 17}}}}) << 7
                                << QVariant(5) << "eld" << QJsonValue(QJsonObject{{"eldId", 5}, {"providerId", 17}});
    QTest::newRow("truck plate") << "trucks_eld" << one({{"tag", "pk 12"}}) << 4 << QVariant("PK 12") << "tag"
                                 << QJsonValue("PK 12");
    QTest::newRow("truck year number") << "trucks_eld" << one({{"year", 2021}}) << 1 << QVariant("2021") << "year"
                                       << QJsonValue("2021");
    QTest::newRow("truck fuel type kept") << "trucks_eld" << one({{"fuelType", "diesel"}}) << 7 << QVariant("diesel")
                                          << "fuelType" << QJsonValue("diesel");
    QTest::newRow("truck without fuel type") << "trucks_eld" << one({{"unitNumber", "t1"}}) << 7 << QVariant("")
                                             << "fuelType" << absent;
    QTest::newRow("truck eld id text") << "trucks_eld"
                                       << one({{"unitNumber", "t1"}, {"eld", QJsonObject{{"eldId", "veh-9a"}, {"providerId", 4}}}})
                                       << 10 << QVariant("veh-9a") << "eld"
                                       << QJsonValue(QJsonObject{{"eldId", "veh-9a"}, {"providerId", 4}});
    QTest::newRow("truck without company") << "trucks_eld" << one({{"unitNumber", "t1"}}) << 9 << QVariant()
                                           << "companyId" << QJsonValue(QJsonValue::Null);
    // Same rule for a truck's company: null when the reply has none, 0 when only another record
    // has it.
    QTest::newRow("truck company elsewhere")
        << "trucks_eld"
        << QJsonArray{QJsonObject{{"unitNumber", "a"}}, QJsonObject{{"unitNumber", "b"}, {"companyId", 3}}}
        << 9 << QVariant(0) << "companyId" << QJsonValue(0);
}

void TestImportModels::eldRows()
{
    QFETCH(QString, kind);
    QFETCH(QJsonArray, reply);
    QFETCH(int, column);
    QFETCH(QVariant, shown);
    QFETCH(QString, key);
    QFETCH(QJsonValue, sent);

    std::unique_ptr<ImportModel> made(ImportFactory().model(kind));
    auto *model = qobject_cast<ImportTableModel *>(made.get());
    QVERIFY(model);
    QAbstractItemModelTester tester(model->tableModel());
    const QString path = kind.section('_', 0, 0);
    m_server->script("POST", path + "/parse", {answer(200, reply)});
    m_server->script("POST", path + "/bulk", {counts(reply.size())});
    // The account's id, 4, must return in the query of the bulk request at the end of the test.
    model->loadFromProvider(4);
    QVERIFY(TestWaits::waitFor([&] { return !model->processing(); }, 15000));
    QCOMPARE(model->tableModel()->rowCount(), reply.size());
    // Sorted by first name or unit number: the first record comes first here.
    const QVariant value = model->tableModel()->rowData(0).at(column);
    if (shown.isNull())
        QVERIFY2(!value.isValid() || value.isNull(), qPrintable(value.toString()));
    else
        QCOMPARE(value, shown);
    // Only the first row is ticked; cases with two records use the second one just to influence
    // the first.
    model->tableModel()->setChecked(0, true);
    QCOMPARE(upload(*model).first, QStringLiteral("success"));
    const QJsonArray records =
        QJsonDocument::fromJson(m_server->journal(path + "/bulk").first()["body"].toString().toUtf8()).array();
    QCOMPARE(records.size(), 1);
    QCOMPARE(records.first().toObject().value(key), sent);
    QCOMPARE(kindQuery(m_server->journal(path + "/bulk").first()), QStringLiteral("providerId=4"));
}

// A file load shows the file kind's columns; the next provider load its own again.
void TestImportModels::eldColumnsAfterFileLoad()
{
    DriversEldModel model;
    // The same columns object is watched throughout: it changes its content with the road taken
    // and is not replaced.
    ActiveColumnsModel *shown = model.tableModel()->activeColumns();
    QCOMPARE(shown->rowCount(), 6);
    // The repeating reply serves the file load and the provider load.
    m_server->script("POST", "drivers/parse", {answer(200, QJsonArray{QJsonObject{{"firstName", "a"}}})}, true);
    QSignalSpy loaded(&model, &ImportModel::loaded);
    model.load(file("sheet.xlsx"));
    QVERIFY(waitFor(loaded));
    // The file road brings in the 37 columns of the plain drivers kind, and the provider road
    // below must bring the list back to 6.
    QCOMPARE(shown->rowCount(), 37);
    model.loadFromProvider(3);
    QVERIFY(TestWaits::waitFor([&] { return !model.processing(); }, 15000));
    QCOMPARE(shown->rowCount(), 6);
    QCOMPARE(model.tableModel()->rowData(0).at(0), QVariant("A"));
}

// 2,500 drivers of an account go as 1000, 1000 and 500, each with the account.
void TestImportModels::providerChunks()
{
    QJsonArray many;
    // 2500 drivers with different names and licences, so no row can be taken for a repetition of
    // another.
    for (int i = 0; i < 2500; ++i)
        many.append(QJsonObject{{"firstName", QStringLiteral("D%1").arg(i)}, {"licenseNumber", QString::number(i)}});
    m_server->script("POST", "drivers/parse", {answer(200, many)});
    m_server->script("POST", "drivers/bulk", {counts(1000), counts(1000), counts(500)});
    DriversModel model;
    // One page holds them all, so that checking all ticks every row.
    model.tableModel()->setLimitCount(3000);
    model.loadFromProvider(17);
    QVERIFY(TestWaits::waitFor([&] { return !model.processing(); }, 15000));
    model.tableModel()->checkAll();
    QCOMPARE(upload(model), qMakePair(QStringLiteral("success"), QStringLiteral("drivers")));
    const QJsonArray requests = m_server->journal("drivers/bulk");
    QCOMPARE(requests.size(), 3);
    QList<int> sizes;
    for (const QJsonValue &request : requests) {
        sizes.append(QJsonDocument::fromJson(request["body"].toString().toUtf8()).array().size());
        // Each chunk names the account by itself; a chunk without it would store its drivers
        // without the link.
        QCOMPARE(kindQuery(request), QStringLiteral("providerId=17"));
    }
    QCOMPARE(sizes, (QList<int>{1000, 1000, 500}));
}

// Against the stand-in's own routes: an ELD account's drivers or vehicles are
// listed, the ticked ones imported, and the stored records carry their link.
void TestImportModels::eldAccountImported_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("keyColumn");
    // The key column is the field by which the server recognises a record again: the licence for
    // drivers, the unit number for trucks.
    QTest::newRow("drivers") << "drivers_eld" << "licenseNumber" << 3;
    QTest::newRow("trucks") << "trucks_eld" << "unitNumber" << 2;
}

void TestImportModels::eldAccountImported()
{
    QFETCH(QString, kind);
    QFETCH(QString, key);
    QFETCH(int, keyColumn);

    const QString path = kind.section('_', 0, 0);
    // A sign-in of the test's own, apart from the client's session, used to read the account list
    // and the stored records directly from the server.
    const auto admin = StandInServer::sessionHeaders(m_server->signIn(QLatin1String(StandInServer::kAdministrator),
                                                                      m_server->demoPassword(),
                                                                      QLatin1String(StandInServer::kFreightTenant)));
    const QJsonArray accounts = m_server->call("GET", path + "/eld-providers", {}, admin).json().array();
    QVERIFY(!accounts.isEmpty());
    const qint64 account = accounts.first().toObject().value("id").toInteger();

    std::unique_ptr<ImportModel> made(ImportFactory().model(kind));
    auto *model = qobject_cast<ImportTableModel *>(made.get());
    QVERIFY(model);
    model->loadFromProvider(uint(account));
    QVERIFY(TestWaits::waitFor([&] { return !model->processing(); }, 15000));
    // The test ticks two rows, so the account must list at least that many.
    QVERIFY(model->tableModel()->rowCount() >= 2);
    model->tableModel()->setChecked(0, true);
    model->tableModel()->setChecked(1, true);
    // Read from the preview after ticking. These texts are the sole link between the ticked rows
    // and the records looked up on the server.
    const QStringList ticked{model->tableModel()->rowData(0).at(keyColumn).toString(),
                             model->tableModel()->rowData(1).at(keyColumn).toString()};
    // The list shows them upper-cased, as they are stored.
    QCOMPARE(ticked.first(), ticked.first().toUpper());
    QCOMPARE(upload(*model), qMakePair(QStringLiteral("success"), path));

    // The high limit brings the stored records in one page. Counting the matches shows afterwards
    // that each ticked row is stored once: a missing or doubled record would not give 2.
    int linked = 0;
    for (const QJsonValue &item : m_server->call("GET", path + "/list?limit=100000", {}, admin).object()["items"].toArray()) {
        const QJsonObject record = item.toObject();
        if (!ticked.contains(record.value(key).toString()))
            continue;
        QCOMPARE(record.value("eldProviderId").toInteger(), account);
        QCOMPARE(record.value("eldProviderName"), accounts.first().toObject().value("name"));
        // Both the account and the person's or vehicle's own id in it must be stored; the name
        // shown with the record must be that of the same account.
        QVERIFY(!record.value("eldId").isNull());
        ++linked;
    }
    QCOMPARE(linked, 2);
    // The same drivers again: found by their key, nothing doubled.
    model->loadFromProvider(uint(account));
    QVERIFY(TestWaits::waitFor([&] { return !model->processing(); }, 15000));
    model->tableModel()->setChecked(0, true);
    model->tableModel()->setChecked(1, true);
    const QPair<QString, QString> again = upload(*model);
    // All ticked rows were there already, so the outcome is a remark and not an error. The text
    // begins with the line used when nothing was added.
    QCOMPARE(again.first, QStringLiteral("finished"));
    QVERIFY2(again.second.startsWith("<b>Nothing new to import"), qPrintable(again.second));
}

// The report names each row as the file shows it (header row 1, blank rows
// counted), past the first chunk of 1000 rows and around unticked rows: the stand-in
// reads the file, refuses the row without its key, skips a row repeating an earlier
// row's key (in its chunk or an earlier one), stores the others once, and the same
// file again adds nothing.
void TestImportModels::reportNamesFileRows_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("untick");          // the first-column text of a row left unticked at first
    QTest::addColumn<QString>("collection");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("prefix");          // of the stored keys of the file's rows
    QTest::addColumn<QString>("reported");        // a refused or skipped row's line, in both reports
    QTest::addColumn<QString>("imported");        // the first report's line of imported rows
    QTest::addColumn<QStringList>("skippedAgain"); // the second report's skipped lines, all of them
    QTest::addColumn<int>("stored");               // rows stored in the end

    // 1005 EFS transactions; the one in the file's row 1003 has no card number.
    QByteArray efs = "Card #,Transaction Date,Invoice,Unit,Driver Name,Location Name,City,State,Fees,Item,Unit Price,"
                     "Quantity,Amount,Retail Unit Price,Discount,Retail Amount\n";
    QStringList efsAgain;
    // Rows 2 to 1006 of the file are 1005 transactions. Row 1003 is the 1002nd of them and falls
    // into the second chunk of 1000, so a report that counted within its chunk would name the
    // wrong row.
    for (int row = 2; row <= 1006; ++row) {
        efs += (row == 1003 ? QByteArray() : "ROWS-" + QByteArray::number(row)) + ",1/15/26 9:05 PM,INV-"
               + QByteArray::number(row) + ",T-9,KIM DOE,PETRO 88,TOLEDO,OH,1.50,ULSD,3.899,10,38.99,4.199,3.0,41.99\n";
        // The second import reports each of the 1004 stored rows as already there. Row 1003 has
        // its own line about the missing card and is not among them.
        if (row != 1003)
            efsAgain.append(QStringLiteral("Row %1: already imported").arg(row));
    }
    QTest::newRow("efs, 1005 rows") << "efs_fuel_cards" << "efs.csv" << efs << QString() << "fuel-card-transactions"
                                    << "cardNumber" << "ROWS-"
                                    << "Row 1003: Card # is missing"
                                    << "<b>1004 fuel transactions were imported successfully.</b>" << efsAgain << 1004;
    // As the file shows it: header in row 1, ANA 2, BEN 3, a blank row 4, CARL without licence in
    // row 5, DORA in row 6. Counting only filled rows would call CARL row 4.
    const QByteArray drivers = textWorkbook({{"First Name", "Last Name", "License Number"},
                                             {"ANA", "ROW", "ROWS-D1"},
                                             {"BEN", "ROW", "ROWS-D2"},
                                             {},
                                             {"CARL", "ROW", ""},
                                             {"DORA", "ROW", "ROWS-D3"}});
    // The first import takes ANA and DORA, 2 drivers, and refuses CARL. The second ticks BEN as
    // well: rows 2 and 6 are reported as already there, BEN is stored, and 3 drivers are stored in
    // the end.
    QTest::newRow("drivers, a blank row and an unticked one")
        << "drivers" << "drivers.xlsx" << drivers << "BEN" << "drivers" << "licenseNumber" << "ROWS-D"
        << "Row 5: License Number is missing" << "<b>2 drivers were imported successfully.</b>"
        << QStringList{"Row 2: already imported", "Row 6: already imported"} << 3;
    // 1599 drivers; the one in row 1500, in the second chunk, has row 2's licence.
    QList<QStringList> many{{"First Name", "Last Name", "License Number"}};
    QStringList manyAgain;
    // The numbers are padded to four digits, 2 becoming "0002", so that sorting the preview by
    // name keeps the order of the file.
    for (int row = 2; row <= 1600; ++row) {
        const QString number = QStringLiteral("%1").arg(row, 4, 10, QLatin1Char('0'));
        // Row 1500 is the 1499th driver and travels in the second chunk, while row 2 with the same
        // licence is in the first. The repetition can be found only by looking across the chunks
        // of one upload.
        many.append({"DRIVER " + number, "ROW", "MANY-" + (row == 1500 ? QStringLiteral("0002") : number)});
        if (row != 1500)
            manyAgain.append(QStringLiteral("Row %1: already imported").arg(row));
    }
    // 1599 rows less the repeated one give 1598 imported. In the second import row 1500 is still
    // reported as equal to row 2, not as already imported, so it is missing from that list.
    QTest::newRow("drivers, a licence again in the next chunk")
        << "drivers" << "many.xlsx" << textWorkbook(many) << QString() << "drivers" << "licenseNumber" << "MANY-"
        << "Row 1500: same License Number as row 2" << "<b>1598 drivers were imported successfully.</b>" << manyAgain
        << 1598;
}

void TestImportModels::reportNamesFileRows()
{
    QFETCH(QString, kind);
    QFETCH(QString, fileName);
    QFETCH(QByteArray, file);
    QFETCH(QString, untick);
    QFETCH(QString, collection);
    QFETCH(QString, key);
    QFETCH(QString, prefix);
    QFETCH(QString, reported);
    QFETCH(QString, imported);
    QFETCH(QStringList, skippedAgain);
    QFETCH(int, stored);

    // The data column `file` hides the helper of the same name in this function, so the path is
    // built and the bytes are written here.
    const QString path = m_dir.filePath(fileName);
    QFile out(path);
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write(file);
    out.close();
    const auto admin = StandInServer::sessionHeaders(m_server->signIn(QLatin1String(StandInServer::kAdministrator),
                                                                      m_server->demoPassword(),
                                                                      QLatin1String(StandInServer::kFreightTenant)));
    // Counts stored records by the beginning of their key, so records the server holds from
    // elsewhere do not disturb the numbers. The comparison adds 1 for a match and 0 otherwise.
    const auto storedRows = [&] {
        int count = 0;
        for (const QJsonValue &item : m_server->call("GET", collection + "/list?limit=100000", {}, admin).object()["items"].toArray())
            count += item.toObject().value(key).toString().startsWith(prefix);
        return count;
    };
    // One import of the file: its rows ticked but the one named, the report's lines.
    const auto importFile = [&](const QString &unticked) {
        // A fresh model per import: what the second import recognises must come from the server.
        std::unique_ptr<ImportModel> made(ImportFactory().model(kind));
        auto *model = qobject_cast<ImportTableModel *>(made.get());
        if (!model)
            return QStringList{"no model"};
        QSignalSpy loaded(model, &ImportModel::loaded);
        QSignalSpy errors(model, &ImportModel::error);
        model->load(path);
        // A failed parse returns a list beginning with "parse" and the reason, which fails the
        // first comparison with a readable text.
        if (!TestWaits::waitFor([&] { return !loaded.isEmpty() || !errors.isEmpty(); }, 15000) || !errors.isEmpty())
            return QStringList{"parse", errors.isEmpty() ? QString() : errors.constFirst().constFirst().toString()};
        // The rows of every page of the preview ticked but the one named.
        TableModel *table = model->tableModel();
        // Ticking works on the shown page, so the loop walks through the pages: 1599 rows at 100
        // each take 16 rounds. Kinds without check boxes, such as the EFS one, skip the loop and
        // upload all their rows.
        for (int offset = 0; model->checkable() && offset < table->count(); offset += table->limitCount()) {
            table->setLimitOffset(offset);
            // An empty `unticked` matches no first-column text of these files, so all rows get
            // ticked. Marks set on one page have to survive the move to the next.
            for (int row = 0; row < table->rowCount(); ++row)
                table->setChecked(row, table->rowData(row).at(0).toString() != unticked);
        }
        table->setLimitOffset(0);
        const QPair<QString, QString> outcome = upload(*model);
        // The signal's name comes first, followed by the report cut at its line breaks. The checks
        // can then ask for whole lines instead of parts of a long text.
        return QStringList{outcome.first} + outcome.second.split(QStringLiteral("<br>"));
    };

    // Earlier tests may have left records on the shared server, so the later counts are compared
    // with this starting value.
    const int before = storedRows();
    const QStringList first = importFile(untick);
    // Each file has one row that is refused or skipped beside imported ones, which makes the first
    // outcome an error in all cases.
    QCOMPARE(first.value(0), QStringLiteral("error"));
    // The report can run to over a thousand lines; the failure message shows its first 2000
    // characters.
    QVERIFY2(first.contains(reported), qPrintable(first.join('\n').left(2000)));
    QVERIFY2(first.contains(imported), qPrintable(first.join('\n').left(2000)));
    // Every row is new: none of them changes a record another row stored.
    QVERIFY2(!first.join('\n').contains(QStringLiteral("updated")), qPrintable(first.join('\n').left(2000)));
    // An unticked row waits for the second import.
    QCOMPARE(storedRows(), before + stored - (untick.isEmpty() ? 0 : 1));

    // No row is left out this time, so the one held back before is imported now.
    const QStringList again = importFile(QString());
    // Nothing new the second time: a fault only where a row still is one.
    QCOMPARE(again.value(0), reported.contains(QStringLiteral("is missing")) ? QStringLiteral("error") : QStringLiteral("finished"));
    // The lines of rows that were there already are picked out in report order. Comparing the full
    // list checks their number, their row names and their order at once.
    QStringList skipped;
    for (const QString &line : again) {
        if (line.endsWith(QStringLiteral(": already imported")))
            skipped.append(line);
    }
    QCOMPARE(skipped, skippedAgain);
    QVERIFY2(again.contains(reported), qPrintable(again.join('\n').left(2000)));
    // The end state: the expected rows once each, with nothing added by the second import beyond
    // the row held back in the first.
    QCOMPARE(storedRows(), before + stored);
}


// Provides main(), which creates the application object and runs the slots. The class with
// Q_OBJECT lives in this source file, so its generated meta-object code has to be included below.
QTEST_MAIN(TestImportModels)
#include "tst_importmodels.moc"
