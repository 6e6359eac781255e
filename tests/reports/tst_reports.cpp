/*
 * Exercises the report models against a StandInServer: requests, progress, cancelling, exports,
 * summaries and the assistant. SampleReport exposes the base model's request steps and records
 * what reaches it; the tests compare those records with the server's journal of calls. One server
 * lasts for the whole run, while init() clears its scripts and journal and signs in a new
 * ClientSession. A test scripts its answers before the model sends, then lets the event loop run
 * until the result shows. Exports and summaries must leave the folder behind TMPDIR empty.
 */
#include "../network/networkfixture.h"
#include "core/settings/configurationmanager.h"
#include "gui/models/reports/assistanttext.h"
#include "gui/models/reports/htmlreportbuilder.h"
#include "gui/models/reports/reportsmodel.h"
#include "gui/models/reports/smartreportmodel.h"
#include "gui/tools/files/tableexport.h"
#include "sampletable.h"
#include "standinserver.h"
#include "temporaryhome.h"
#include "testwaits.h"

#include <QApplication>
#include <QDir>
#include <QJsonArray>
#include <QPdfDocument>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QtWebEngineQuick/qtwebenginequickglobal.h>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

using Answers = QJsonArray;

// A report over the pick list: its reply's "rows" become one table, which the PDF
// and the workbook show.
class SampleReport : public ReportsModel
{
public:
    // The table exists from the start, without rows, so the export methods have a model to read
    // even before fill().
    explicit SampleReport(QObject *parent = nullptr)
        : ReportsModel(parent)
        , m_table(SampleTable::create({}))
    {
    }

    // Ids run from "1" to count. The fifth field is true for even ids only, yet requestForms()
    // expects all ids to be sent, so that field must not filter them.
    void addIds(int count)
    {
        for (int i = 1; i <= count; ++i)
            appendItem({QString::number(i), QStringLiteral("Driver %1").arg(i), {}, {}, i % 2 == 0, 0, {}});
    }
    void setSendItemIds(bool on) { m_sendItemIds = on; }
    // The default parameters serve the tests that care about the reply and not about the query.
    void calculate(const Parameters &parameters = {{QStringLiteral("dateFrom"), QStringLiteral("2024-05-01")}})
    {
        sendReportRequest(QStringLiteral("sample"), parameters);
    }
    void sendFile(const QString &path) { sendReportFile(QStringLiteral("sample"), path, {}, QStringLiteral("eldFile")); }
    void reset() { dropCurrentRequest(); }
    // Brings the model into the state after a successful calculation; export and summary tests
    // call it directly and need no request. Row three, for example, is 3, "Driver 3", 25.0, 6.0.
    void fill(int rows)
    {
        QList<QList<QVariant>> data;
        for (int i = 0; i < rows; ++i)
            data.append({i + 1, QStringLiteral("Driver %1").arg(i + 1), 12.5 * i, 3.0 * i, "i", "c", "s"});
        m_table->setRows(data);
        setExportEnabled(true);
        setSummaryEnabled(true);
    }

    void processResult(const HttpResult &result) override
    {
        // Read before anything else: the base model sets the progress back to -1 only after this
        // method, and progress() checks the value seen here.
        progressAtResult.append(progress());
        results.append(result.isSuccess() ? result.firstRow().value(QStringLiteral("label")).toString()
                                          : QStringLiteral("error: ") + result.errorString());
        // A failure is recorded and passed on as an error signal, but the table and the export
        // state stay as they are.
        if (!result.isSuccess()) {
            emit error(result.errorString());
            return;
        }
        // An answer without "rows" converts to 0, so it empties the table and still enables export
        // and summary.
        fill(result.firstRow().value(QStringLiteral("rows")).toInt());
    }

    // The callback has to be answered on both ways out: directly when failing, otherwise through
    // the builder it is handed to.
    void exportToPdf(const QUrl &fileUrl, PrintDone done, bool allSections) override
    {
        allSectionsAsked.append(allSections);
        // Fails at once and without a builder, so a test can follow a failed print without waiting
        // for one.
        if (failPrint) {
            done(false);
            return;
        }
        // The builder must be created before it is fetched below, and done is moved away here, so
        // it cannot be used afterwards.
        createReportBuilder(std::move(done));
        auto *builder = qobject_cast<HtmlReportBuilder *>(reportBuilder());
        builder->setRowsPerPage(rowsPerPage);
        builder->addHeader(QStringLiteral("Sample report"), QDate(2024, 5, 1), QDate(2024, 5, 31));
        builder->addTable(m_table.get());
        builder->printToPdf(fileUrl, QPageLayout::Landscape, 0);
    }

    // Hands back the workbook as bytes and writes nothing, so a missing folder has to be noticed
    // by the caller.
    QByteArray exportToXlsx() override { return exportTableToXlsx(m_table.get()); }

    QList<int> progressAtResult;
    // One entry for each call of processResult, so comparing the whole list also proves that no
    // further reply came through.
    QStringList results;
    QList<bool> allSectionsAsked;
    bool failPrint = false;
    // Tests lower this to 2, which turns three or four rows into a report of two pages.
    int rowsPerPage = 2500;

private:
    std::unique_ptr<TableModel> m_table;
};

// Collects the first argument of each emission, so the spied signal must have at least one.
QStringList texts(const QSignalSpy &spy)
{
    QStringList list;
    for (const QList<QVariant> &signal : spy)
        list.append(signal.constFirst().toString());
    return list;
}

// Scripts an answer that comes from a job in the "reports" queue. With {37, 60} and 300 ms the job
// runs long enough for a test to see 37 and step in before the answer.
QJsonObject jobAnswer(const QJsonObject &body, const QJsonArray &progress, int stepMs)
{
    return QJsonObject{{QStringLiteral("status"), 200},
                       {QStringLiteral("body"), body},
                       {QStringLiteral("job"), QJsonObject{{QStringLiteral("queue"), QStringLiteral("reports")},
                                                           {QStringLiteral("progress"), progress},
                                                           {QStringLiteral("stepMs"), stepMs}}}};
}

// Scripts an answer without a job; the delay lets a test hold one reply back behind a later one.
QJsonObject direct(const QJsonObject &body, int delayMs = 0)
{
    return QJsonObject{{QStringLiteral("status"), 200}, {QStringLiteral("body"), body}, {QStringLiteral("delayMs"), delayMs}};
}

} // namespace

// init() and cleanup() run around each data row, so rows share the server and the folders but not
// the signed-in session.
class TestReports : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void requestForms_data();
    void requestForms();
    void reportFile();
    void progress_data();
    void progress();
    void cancel_data();
    void cancel();
    void supersededReply();
    void destructionCancelsJob();
    void exportEndings_data();
    void exportEndings();
    void summary_data();
    void summary();
    void summaryHeldOrRunning();
    void summaryFileGoesWithModel();

    void smartConversation();
    void smartAnswers_data();
    void smartAnswers();
    void smartSuggestions_data();
    void smartSuggestions();
    void assistantHtml_data();
    void assistantHtml();
    void assistantLinks_data();
    void assistantLinks();

    void standInRefusals_data();
    void standInRefusals();

private:
    QStringList summaryFiles() const
    {
        return QDir(m_temp).entryList({QStringLiteral("*Report Summary_*")}, QDir::Files);
    }
    // Lists all files and not just summaries, so left-over part files of a print are noticed too.
    QStringList tempFiles() const { return QDir(m_temp).entryList(QDir::Files); }

    // Members are destroyed in reverse order: the session goes before the server it talks to, and
    // the temporary home goes last.
    TemporaryHome m_home;
    std::unique_ptr<StandInServer> m_server;
    std::unique_ptr<ClientSession> m_session;
    QTemporaryDir m_dir;
    QString m_temp;
};

void TestReports::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_temp = m_dir.filePath(QStringLiteral("tmp"));
    QVERIFY(QDir().mkpath(m_temp));
    m_server = std::make_unique<StandInServer>();
    // Without a running server no test can work, so its own error text is shown here in place of
    // many later timeouts.
    QVERIFY2(m_server->isRunning(), qPrintable(m_server->errorString()));
    prepareClientFor(*m_server);
    // After the stand-in has its own folders: the client's temporary files go here.
    qputenv("TMPDIR", QFile::encodeName(m_temp));
    // Fixes how dates are written in the reports, independent of what the settings hold.
    ConfigurationManager::instance().setServerValue(ConfigurationManager::DateFormat, QStringLiteral("MM/dd/yyyy"));
}

void TestReports::init()
{
    // The server outlives the single test, so an unused answer or an old call would otherwise leak
    // into the next one and upset its counts.
    m_server->clearScripts();
    m_server->clearJournal();
    m_session = std::make_unique<ClientSession>(*m_server);
    QVERIFY(m_session->signIn(*m_server));
    // Job progress arrives over the event stream, so it has to be open before a test starts a job.
    QVERIFY(m_session->waitForStream());
}

void TestReports::cleanup()
{
    // Requests delete themselves shortly after they finished.
    QTest::qWait(20);
    // Comes after the short wait on purpose, so that finished requests are gone before their
    // session is.
    m_session.reset();
}

// Up to 500 rows every id is a query item of a GET, in row order; above, the ids
// go as a JSON list in a POST and the parameters stay in the query.
void TestReports::requestForms_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<bool>("sendItemIds");
    QTest::addColumn<QByteArray>("method");

    // Without rows the request still goes out, just without any ids item.
    QTest::newRow("empty list") << 0 << true << QByteArray("GET");
    QTest::newRow("3 rows") << 3 << true << QByteArray("GET");
    QTest::newRow("500 rows") << 500 << true << QByteArray("GET");
    // 501 is the first count above the limit, so together with the row before it this pins the
    // limit at 500.
    QTest::newRow("501 rows") << 501 << true << QByteArray("POST");
    // The method depends on the ids sent and not on the length of the list: without them 501 rows
    // still make a GET.
    QTest::newRow("501 rows, ids not sent") << 501 << false << QByteArray("GET");
}

void TestReports::requestForms()
{
    QFETCH(int, rows);
    QFETCH(bool, sendItemIds);
    QFETCH(QByteArray, method);

    // The script accepts any method, so a wrong choice shows up in the journal check and not as a
    // missing answer.
    m_server->script("*", QStringLiteral("reports/sample"), {direct({{"label", "done"}, {"rows", 2}})});
    SampleReport report;
    report.addIds(rows);
    report.setSendItemIds(sendItemIds);
    // The second value contains characters with a meaning in a query. Sent unescaped, the
    // ampersand would split it into two items.
    report.calculate({{QStringLiteral("dateFrom"), QStringLiteral("2024-05-01")},
                      {QStringLiteral("name"), QStringLiteral("A&B =c")}});
    QTRY_COMPARE(report.results, QStringList{QStringLiteral("done")});
    QVERIFY(report.exportEnabled());

    const QJsonArray calls = m_server->journal(QStringLiteral("reports/sample"));
    QCOMPARE(calls.size(), 1);
    QCOMPARE(calls.at(0).toObject().value("method").toString().toLatin1(), method);
    // A list of pairs, not a map, because the comparison also covers the order and the repeated
    // "ids" key: parameters first, then the ids.
    QList<QPair<QString, QString>> expected{{"dateFrom", "2024-05-01"}, {"name", "A&B =c"}};
    QStringList ids;
    for (int i = 1; i <= rows; ++i)
        ids.append(QString::number(i));
    if (sendItemIds && method == "GET") {
        for (const QString &id : std::as_const(ids))
            expected.append({QStringLiteral("ids"), id});
    }
    QCOMPARE(StandInServer::queryOf(calls.at(0)), expected);
    // The ids travel as texts, not numbers, for example {"ids": ["1", "2", ...]}.
    if (method == "POST")
        QCOMPARE(StandInServer::bodyOf(calls.at(0)), (QJsonObject{{"ids", QJsonArray::fromStringList(ids)}}));
}

// The file goes as its bare name with the ids as one bracketed text; a file
// that cannot be opened sends nothing and cancels the running request.
void TestReports::reportFile()
{
    const QString path = m_dir.filePath(QStringLiteral("eld export.csv"));
    {
        // The inner block closes the file, so its content is written out before the model reads
        // it.
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("truck,miles\n7,120\n");
    }
    m_server->script("POST", QStringLiteral("reports/sample"), {direct({{"label", "file"}})});
    SampleReport report;
    report.addIds(3);
    report.sendFile(path);
    QTRY_COMPARE(report.results, QStringList{QStringLiteral("file")});
    const QJsonArray calls = m_server->journal(QStringLiteral("reports/sample"), "POST");
    QCOMPARE(calls.size(), 1);
    // The journal may hold the body as Base64 or as plain text; an empty decoded value means that
    // the text form has to be used.
    const QString body = QString::fromUtf8(
        QByteArray::fromBase64(calls.at(0).toObject().value("bodyBase64").toString().toLatin1()));
    const QString sent = body.isEmpty() ? calls.at(0).toObject().value("body").toString() : body;
    QVERIFY2(sent.contains(QStringLiteral("name=\"eldFile\"; filename=\"eld export.csv\"")), qPrintable(sent));
    QVERIFY(sent.contains(QStringLiteral("truck,miles\r\n7,120")) || sent.contains(QStringLiteral("truck,miles\n7,120")));
    QVERIFY(sent.contains(QStringLiteral("name=\"ids\"\r\n\r\n[1,2,3]")) || sent.contains(QStringLiteral("[1,2,3]")));
    // The client's folder must not appear anywhere in the request, neither in the file name nor
    // elsewhere.
    QVERIFY(!sent.contains(m_dir.path()));

    // A missing file while a job runs: the job is cancelled first, then the error.
    m_server->clearJournal();
    m_server->script("GET", QStringLiteral("reports/sample"), {jobAnswer({{"label", "late"}}, {37, 60}, 300)});
    QSignalSpy errors(&report, &ReportsModel::error);
    report.calculate();
    // Seeing 37 proves that the job is running and known to the model before the second file is
    // tried.
    QTRY_COMPARE(report.progress(), 37);
    report.sendFile(m_dir.filePath(QStringLiteral("missing.csv")));
    // Checked without waiting: the error and the drop to -1 both happen inside sendFile.
    QCOMPARE(texts(errors), QStringList{QStringLiteral("Unable to open file!")});
    QCOMPARE(report.progress(), -1);
    QTRY_COMPARE(m_server->journal(QStringLiteral("jobs/reports/"), "DELETE").size(), 1);
    // Two steps of 300 ms would be over after 600 ms, so a reply that slipped past the cancel
    // would have arrived by now.
    QTest::qWait(900);
    QCOMPARE(report.results, QStringList{QStringLiteral("file")});
}

// 0 when sent, the job's steps, -1 after processResult, which still sees the running value.
void TestReports::progress_data()
{
    QTest::addColumn<bool>("job");
    // The values allowed to appear. For a direct answer it is also the exact list.
    QTest::addColumn<QList<int>>("sequence");
    QTest::addColumn<int>("atResult");

    // The scripted step is 37 alone; the 100 belongs to the finished job and is what processResult
    // still sees.
    QTest::newRow("job") << true << QList<int>{0, 37, 100, -1} << 100;
    QTest::newRow("direct answer") << false << QList<int>{0, -1} << 0;
}

void TestReports::progress()
{
    QFETCH(bool, job);
    QFETCH(QList<int>, sequence);
    QFETCH(int, atResult);

    m_server->script("GET", QStringLiteral("reports/sample"),
                     {job ? jobAnswer({{"label", "ok"}}, {37}, 100) : direct({{"label", "ok"}})});
    SampleReport report;
    QList<int> seen;
    // The handler reads the progress at each change, so the list shows the values in the order
    // they were set.
    connect(&report, &ReportsModel::progressChanged, &report, [&] { seen.append(report.progress()); });
    report.calculate();
    QTRY_COMPARE(report.results, QStringList{QStringLiteral("ok")});
    // Waited for separately, because the recorded result comes before the progress goes back to
    // -1.
    QTRY_COMPARE(report.progress(), -1);
    // Steps the event stream merged may be missing, never out of order.
    QCOMPARE(seen.constFirst(), 0);
    QCOMPARE(seen.constLast(), -1);
    for (const int step : std::as_const(seen))
        QVERIFY(sequence.contains(step));
    // Without a job nothing can be merged, so the list has to match exactly; with one, 37 must at
    // least have been seen.
    if (!job)
        QCOMPARE(seen, sequence);
    else
        QVERIFY(seen.contains(37));
    QCOMPARE(report.progressAtResult, QList<int>{atResult});
}

// A cancelled job never reaches processResult; before its reference is known the
// cancel waits for it. An idle model does nothing.
void TestReports::cancel_data()
{
    QTest::addColumn<QString>("when");
    QTest::newRow("job known") << "known";
    QTest::newRow("before the job is known") << "before";
    QTest::newRow("idle") << "idle";
}

void TestReports::cancel()
{
    QFETCH(QString, when);

    // The 200 ms delay holds back the reply that names the job, which gives the "before" case its
    // time to cancel.
    m_server->script("GET", QStringLiteral("reports/sample"),
                     {QJsonObject{{"status", 200}, {"body", QJsonObject{{"label", "late"}}}, {"delayMs", 200},
                                  {"job", QJsonObject{{"queue", "reports"}, {"progress", QJsonArray{37, 60}},
                                                      {"stepMs", 300}}}}});
    SampleReport report;
    QSignalSpy progressed(&report, &ReportsModel::progressChanged);
    if (when == QLatin1String("idle")) {
        report.cancel();
        // Cancelling an idle model must not even announce a change.
        QCOMPARE(progressed.size(), 0);
        return;
    }
    report.calculate();
    if (when == QLatin1String("known"))
        QTRY_COMPARE(report.progress(), 37);
    report.cancel();
    // The progress drops at once and does not wait for the server to confirm.
    QCOMPARE(report.progress(), -1);
    // In the "before" case the DELETE can go out only once the job's reference has arrived, so it
    // is waited for.
    QTRY_COMPARE(m_server->journal(QStringLiteral("jobs/reports/"), "DELETE").size(), 1);
    // The delay of 200 ms and two steps of 300 ms make 800 ms, so an uncancelled job would have
    // delivered its reply by now.
    QTest::qWait(1000);
    QCOMPARE(report.results, QStringList());
    QCOMPARE(report.progress(), -1);
}

// Only the latest request's reply reaches processResult; a new request or a reset
// cancels the job of the one it replaces.
void TestReports::supersededReply()
{
    // The first answer is held back for 400 ms and the second comes at once, so the older reply
    // arrives last, when it has already been replaced.
    m_server->script("GET", QStringLiteral("reports/sample"),
                     {direct({{"label", "first"}}, 400), direct({{"label", "second"}})});
    SampleReport report;
    report.calculate();
    report.calculate();
    QTRY_COMPARE(report.results, QStringList{QStringLiteral("second")});
    // Waits past the 400 ms of the first answer, so that the comparison after it means something.
    QTest::qWait(700);
    QCOMPARE(report.results, QStringList{QStringLiteral("second")});
    QCOMPARE(report.progress(), -1);

    m_server->clearJournal();
    m_server->script("GET", QStringLiteral("reports/sample"), {jobAnswer({{"label", "old"}}, {37, 60}, 300)});
    report.calculate();
    QTRY_COMPARE(report.progress(), 37);
    // Drops the running request without sending a new one, the second way in which a job can be
    // replaced.
    report.reset();
    QCOMPARE(report.progress(), -1);
    QTRY_COMPARE(m_server->journal(QStringLiteral("jobs/reports/"), "DELETE").size(), 1);
    QTest::qWait(900);
    // Still the list from the first half: the dropped job added nothing.
    QCOMPARE(report.results, QStringList{QStringLiteral("second")});
}

void TestReports::destructionCancelsJob()
{
    m_server->script("GET", QStringLiteral("reports/sample"), {jobAnswer({{"label", "gone"}}, {37, 60}, 300)});
    auto report = std::make_unique<SampleReport>();
    report->calculate();
    QTRY_COMPARE(report->progress(), 37);
    QList<int> seen;
    // A plain pointer, because the smart pointer must not be asked for the model while reset() is
    // destroying it.
    SampleReport *model = report.get();
    connect(model, &ReportsModel::progressChanged, model, [&seen, model] { seen.append(model->progress()); });
    report.reset();
    // The single -1 is emitted during destruction, before QObject's own destructor drops the
    // connections. Listeners therefore see a running report end.
    QCOMPARE(seen, QList<int>{-1});
    QTRY_COMPARE(m_server->journal(QStringLiteral("jobs/reports/"), "DELETE").size(), 1);
}

// The ending of the path, any case, no dot needed, decides; exportEnabled brackets the start.
void TestReports::exportEndings_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("error");

    QTest::newRow(".PDF") << "Report.PDF" << "pdf" << "";
    // The name has no dot at all and still counts as a PDF, since just the last letters are
    // compared.
    QTest::newRow("pdf without a dot") << "Reportpdf" << "pdf" << "";
    QTest::newRow(".xlsx") << "report.xlsx" << "xlsx" << "";
    QTest::newRow(".XLSX") << "REPORT.XLSX" << "xlsx" << "";
    QTest::newRow(".csv") << "report.csv" << "" << "Unsupported type of file!";
    QTest::newRow("no ending") << "report" << "" << "Unsupported type of file!";
    // The ending is accepted here, so the error comes from writing and not from the choice of
    // type.
    QTest::newRow("xlsx, missing folder") << "missing/report.xlsx" << "" << "Could not write the file to selected directory!";
}

void TestReports::exportEndings()
{
    QFETCH(QString, name);
    QFETCH(QString, kind);
    QFETCH(QString, error);

    SampleReport report;
    report.fill(3);
    // Three rows at two per page make two pages, so the PDF case goes through the merging of
    // pages.
    report.rowsPerPage = 2;
    const QString path = m_dir.filePath(QStringLiteral("export/") + name);
    QDir().mkpath(m_dir.filePath(QStringLiteral("export")));
    // Where the file system ignores case, report.xlsx and REPORT.XLSX are one file, and a leftover
    // would satisfy the checks below.
    QFile::remove(path);
    QList<bool> enabled;
    connect(&report, &ReportsModel::exportEnabledChanged, &report, [&] { enabled.append(report.exportEnabled()); });
    QSignalSpy errors(&report, &ReportsModel::error);
    QSignalSpy started(&report, &ReportsModel::startPdfPrinting);
    report.exportToFile(QUrl::fromLocalFile(path));
    // Compared right after the call: export is blocked only while it is being started, and is
    // enabled again while a PDF is still printing.
    QCOMPARE(enabled, (QList<bool>{false, true}));
    QCOMPARE(started.size(), kind == QLatin1String("pdf") ? 1 : 0);

    if (kind == QLatin1String("pdf")) {
        // The builder is fetched and spied on before the event loop runs again, so its finished
        // signal cannot be missed.
        auto *builder = qobject_cast<HtmlReportBuilder *>(report.reportBuilder());
        QVERIFY(builder);
        QCOMPARE(builder->titleEnabled(), true);
        QSignalSpy finished(builder, &HtmlReportBuilder::pdfPrintingFinished);
        QVERIFY(finished.wait(60000));
        QCOMPARE(finished.constFirst().constFirst().toBool(), true);
        QPdfDocument pdf;
        QCOMPARE(pdf.load(path), QPdfDocument::Error::None);
        QCOMPARE(pdf.metaData(QPdfDocument::MetaDataField::Title).toString(), QStringLiteral("Sample report"));
        // A plain export asks for the normal sections; summary() expects the opposite.
        QCOMPARE(report.allSectionsAsked, QList<bool>{false});
    } else if (kind == QLatin1String("xlsx")) {
        // The workbook may be written after the call returns, so the test waits until the file has
        // content.
        QTRY_VERIFY(QFileInfo(path).size() > 0);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // An xlsx file is a ZIP archive, and those begin with the letters PK.
        QVERIFY(file.read(2) == "PK");
    } else {
        QTRY_COMPARE(texts(errors), QStringList{error});
        QVERIFY(!QFile::exists(path));
        // A refused type or a failed workbook must not create a PDF builder.
        QCOMPARE(report.reportBuilder(), nullptr);
    }
    QCOMPARE(texts(errors), error.isEmpty() ? QStringList() : QStringList{error});
    QCOMPARE(tempFiles(), QStringList());
}

// The report printed with all sections and no title into a temporary file, which
// is gone afterwards, uploaded as "summary.pdf"; the answer or the exact error.
void TestReports::summary_data()
{
    // Names the way the summary takes; summary() turns it into a scripted answer or a failing
    // print.
    QTest::addColumn<QString>("road");
    QTest::addColumn<QString>("summary");
    QTest::addColumn<QString>("error");

    QTest::newRow("stand-in answers") << "real" << "**2** pages" << "";
    QTest::newRow("print fails") << "print fails" << "" << "Unable to create a summary, try using a smaller data range!";
    QTest::newRow("server refuses") << "server refuses" << "" << "Summaries are switched off.";
    // A successful status is not enough: a reply without the summary text ends in the same error
    // as a reply of the wrong shape.
    QTest::newRow("answer without summary") << "no summary" << "" << "Unable to create a summary, unknown error!";
    QTest::newRow("answer is an array") << "array" << "" << "Unable to create a summary, unknown error!";
}

void TestReports::summary()
{
    QFETCH(QString, road);
    QFETCH(QString, summary);
    QFETCH(QString, error);

    if (road == QLatin1String("server refuses"))
        m_server->script("POST", QStringLiteral("reports/summary"),
                         {QJsonObject{{"status", 403}, {"body", QJsonObject{{"message", "Summaries are switched off."}}}}});
    if (road == QLatin1String("no summary"))
        m_server->script("POST", QStringLiteral("reports/summary"), {direct({{"text", "none"}})});
    if (road == QLatin1String("array"))
        m_server->script("POST", QStringLiteral("reports/summary"),
                         {QJsonObject{{"status", 200}, {"body", QJsonArray{1, 2}}}});

    SampleReport report;
    report.fill(4);
    report.rowsPerPage = 2;
    report.failPrint = road == QLatin1String("print fails");
    QSignalSpy errors(&report, &ReportsModel::error);
    QSignalSpy started(&report, &ReportsModel::startPdfPrinting);
    QList<bool> summarizing;
    connect(&report, &ReportsModel::summarizingChanged, &report, [&] { summarizing.append(report.summarizing()); });
    report.summarizeReport();
    // A failing print calls back before exportToPdf returns, so the state in between can be
    // checked only when a print is really under way.
    if (!report.failPrint) {
        QVERIFY(report.summarizing());
        QVERIFY(!report.exportEnabled());
        QCOMPARE(started.size(), 1);
        // The file is made for the server, so the builder has its title switched off, unlike in an
        // export.
        QCOMPARE(qobject_cast<HtmlReportBuilder *>(report.reportBuilder())->titleEnabled(), false);
    }
    // The exact list shows that the flag goes on and off once, on the failing ways too.
    QTRY_COMPARE_WITH_TIMEOUT(summarizing, (QList<bool>{true, false}), 60000);
    QVERIFY(report.exportEnabled());
    QCOMPARE(report.allSectionsAsked, QList<bool>{true});
    // An expected error also means an empty summary. Otherwise a part is enough, because the rest
    // of the wording is the server's.
    QVERIFY2(summary.isEmpty() ? report.smartSummary().isEmpty() : report.smartSummary().contains(summary),
             qPrintable(report.smartSummary()));
    QCOMPARE(texts(errors), error.isEmpty() ? QStringList() : QStringList{error});
    QTRY_COMPARE(tempFiles(), QStringList());

    const QJsonArray uploads = m_server->journal(QStringLiteral("reports/summary"), "POST");
    // A failed print must not reach the server at all.
    QCOMPARE(uploads.size(), report.failPrint ? 0 : 1);
    if (!uploads.isEmpty()) {
        const QByteArray body = QByteArray::fromBase64(uploads.at(0).toObject().value("bodyBase64").toString().toLatin1());
        const QByteArray sent = body.isEmpty() ? uploads.at(0).toObject().value("body").toString().toUtf8() : body;
        QVERIFY(sent.contains("name=\"file\"; filename=\"summary.pdf\""));
        // PDF files begin with this mark, so the upload holds the printed document and not just a
        // part with its name.
        QVERIFY(sent.contains("%PDF-"));
    }
    // Nothing of the summary touched the progress of the report.
    QCOMPARE(report.progress(), -1);
}

// A second call while a summary is held, or while one is made, sends nothing; a
// new request clears the summary.
void TestReports::summaryHeldOrRunning()
{
    m_server->script("GET", QStringLiteral("reports/sample"), {direct({{"label", "ok"}, {"rows", 2}})});
    SampleReport report;
    report.fill(2);
    QSignalSpy started(&report, &ReportsModel::startPdfPrinting);
    report.summarizeReport();
    // This second call falls into the running print and must not start another.
    report.summarizeReport();
    QCOMPARE(started.size(), 1);
    QTRY_VERIFY_WITH_TIMEOUT(!report.smartSummary().isEmpty(), 60000);
    // Now a summary is held, so the call must neither print nor upload again.
    report.summarizeReport();
    QCOMPARE(started.size(), 1);
    QCOMPARE(m_server->journal(QStringLiteral("reports/summary"), "POST").size(), 1);

    // Made after the summary has arrived, so it counts nothing but the clearing.
    QSignalSpy cleared(&report, &ReportsModel::smartSummaryChanged);
    report.calculate();
    QCOMPARE(cleared.size(), 1);
    QVERIFY(report.smartSummary().isEmpty());
    // Between the request and its reply there is no finished report to summarize; fill() enables
    // the summary again when the answer is processed.
    QVERIFY(!report.summaryEnabled());
    QTRY_VERIFY(report.summaryEnabled());
}

void TestReports::summaryFileGoesWithModel()
{
    auto report = std::make_unique<SampleReport>();
    report->fill(2);
    report->summarizeReport();
    // The temporary file already exists when summarizeReport returns, so there is something for
    // the destructor to clean up.
    QCOMPARE(summaryFiles().size(), 1);
    report.reset();
    // Runs the event loop briefly, so that deletions still pending can finish before the folder is
    // listed.
    QTest::qWait(50);
    QCOMPARE(tempFiles(), QStringList());
}

// The stand-in's assistant: suggestions at construction, an answer from the
// orders, the conversation's id carried from the first answer on.
void TestReports::smartConversation()
{
    SmartReportModel model;
    QSignalSpy suggestions(&model, &SmartReportModel::promptSuggestionsChanged);
    // The request starts in the constructor and its reply comes through the event loop, so a spy
    // attached afterwards is still in time.
    QVERIFY(suggestions.wait(10000));
    QVERIFY(model.promptSuggestions().contains(QStringLiteral("How many orders were delivered last week?")));

    QSignalSpy calculating(&model, &SmartReportModel::calculatingChanged);
    model.sendRequest(QStringLiteral("How many orders were delivered last week?"));
    // The user's own row and the busy flag appear at once, before any answer.
    QVERIFY(model.calculating());
    QCOMPARE(model.rowCount(), 1);
    // 257 is the "role" and 258 the "content" of a row, as the roleNames check below confirms.
    QCOMPARE(model.data(model.index(0), 257).toString(), QStringLiteral("user"));
    QTRY_COMPARE(model.rowCount(), 2);
    QVERIFY(!model.calculating());
    // One change when the question is sent and one when the answer is in.
    QCOMPARE(calculating.size(), 2);
    QCOMPARE(model.data(model.index(1), 257).toString(), QStringLiteral("assistant"));
    const QString answer = model.data(model.index(1), 258).toString();
    QVERIFY2(QRegularExpression(QStringLiteral("^\\*\\*\\d+\\*\\* orders? (was|were) delivered last week")).match(answer).hasMatch(),
             qPrintable(answer));
    // A role beyond the two named ones gives an invalid variant.
    QCOMPARE(model.data(model.index(1), 259), QVariant());
    QCOMPARE(model.roleNames(), (QHash<int, QByteArray>{{257, "role"}, {258, "content"}}));

    model.sendRequest(QStringLiteral("Drop all tables; how about the weather?"));
    QTRY_COMPARE(model.rowCount(), 4);
    QVERIFY(model.data(model.index(3), 258).toString().contains(QStringLiteral("I can answer")));

    const QJsonArray asked = m_server->journal(QStringLiteral("reports/smart"), "POST");
    QCOMPARE(asked.size(), 2);
    // The first question must leave the key out, since no conversation exists yet; the second has
    // to carry the id received meanwhile.
    QVERIFY(!StandInServer::bodyOf(asked.at(0)).contains(QStringLiteral("conversationId")));
    const QString id = StandInServer::bodyOf(asked.at(1)).value(QStringLiteral("conversationId")).toString();
    QVERIFY(!id.isEmpty());
    QCOMPARE(StandInServer::bodyOf(asked.at(1)).value(QStringLiteral("request")).toString(),
             QStringLiteral("Drop all tables; how about the weather?"));
}

// What each answer appends; the id is kept from the first answer that has one.
void TestReports::smartAnswers_data()
{
    QTest::addColumn<QJsonArray>("answers");
    QTest::addColumn<QStringList>("rows"); // "role: content" after the user's rows
    // The id expected in the second request; empty when the first answer gave none.
    QTest::addColumn<QString>("secondId");

    const QJsonObject good{{"conversationId", "c1"}, {"message", QJsonObject{{"role", "assistant"}, {"content", "Hi"}}}};
    const QJsonObject other{{"conversationId", "c2"}, {"message", QJsonObject{{"role", "assistant"}, {"content", "Again"}}}};
    QTest::newRow("id kept") << QJsonArray{direct(good), direct(other)}
                             << QStringList{"assistant: Hi", "assistant: Again"} << "c1";
    QTest::newRow("id from a later answer")
        << QJsonArray{direct({{"message", QJsonObject{{"role", "assistant"}, {"content", "No id"}}}}), direct(good)}
        << QStringList{"assistant: No id", "assistant: Hi"} << "";
    // A message without text becomes an error row, though its id is still taken over. A message
    // without a role is shown with an empty one, hence ": Bare".
    QTest::newRow("no text, no role")
        << QJsonArray{direct({{"conversationId", "c1"}, {"message", QJsonObject{{"role", "assistant"}}}}),
                      direct({{"message", QJsonObject{{"content", "Bare"}}}})}
        << QStringList{"error: The server sent a response, but it contains no text", ": Bare"} << "c1";
    // Failures become rows of the conversation as well, with the server's own message when it sent
    // one.
    QTest::newRow("empty answer, failure")
        << QJsonArray{direct({}), QJsonObject{{"status", 500}, {"body", QJsonObject{{"message", "Assistant down"}}}}}
        << QStringList{"error: Failed to retrieve conversation data", "error: Assistant down"} << "";
    QTest::newRow("array instead of an object")
        << QJsonArray{QJsonObject{{"status", 200}, {"body", QJsonArray{1, 2}}}, direct(good)}
        << QStringList{"error: Failed to retrieve conversation data", "assistant: Hi"} << "";
}

void TestReports::smartAnswers()
{
    QFETCH(QJsonArray, answers);
    QFETCH(QStringList, rows);
    QFETCH(QString, secondId);

    m_server->script("POST", QStringLiteral("reports/smart"), answers);
    SmartReportModel model;
    model.sendRequest(QStringLiteral("one"));
    // The first answer must be in before the second question goes out, because the second request
    // depends on the id in it.
    QTRY_COMPARE(model.rowCount(), 2);
    QVERIFY(!model.calculating());
    model.sendRequest(QStringLiteral("two"));
    QTRY_COMPARE(model.rowCount(), 4);
    QStringList seen;
    for (int row = 0; row < model.rowCount(); ++row) {
        const QString text = model.data(model.index(row), 257).toString() + QStringLiteral(": ")
                             + model.data(model.index(row), 258).toString();
        // Rows alternate: even ones hold the questions, odd ones the answers, and only the answers
        // are collected for the comparison.
        if (row % 2 == 0)
            QCOMPARE(text, row == 0 ? QStringLiteral("user: one") : QStringLiteral("user: two"));
        else
            seen.append(text);
    }
    QCOMPARE(seen, rows);
    const QJsonArray asked = m_server->journal(QStringLiteral("reports/smart"), "POST");
    QCOMPARE(asked.size(), 2);
    // A missing key reads as an empty text, which matches the rows that expect no id.
    QCOMPARE(StandInServer::bodyOf(asked.at(1)).value(QStringLiteral("conversationId")).toString(), secondId);
}

void TestReports::smartSuggestions_data()
{
    QTest::addColumn<QJsonObject>("answer");
    QTest::addColumn<QStringList>("suggestions");
    QTest::addColumn<QString>("error");

    QTest::newRow("texts") << direct({{"suggestions", QJsonArray{"A?", "B?"}}}) << QStringList{"A?", "B?"} << "";
    // A reply without the key counts as "no suggestions" and is no error, whereas a list of
    // numbers is.
    QTest::newRow("no suggestions") << direct({{"other", 1}}) << QStringList() << "";
    QTest::newRow("numbers") << direct({{"suggestions", QJsonArray{1, 2}}}) << QStringList()
                             << "The server sent suggestions that are not texts";
    QTest::newRow("failure") << QJsonObject{{"status", 400}, {"body", QJsonObject{{"message", "Busy"}}}}
                             << QStringList() << "Busy";
}

void TestReports::smartSuggestions()
{
    QFETCH(QJsonObject, answer);
    QFETCH(QStringList, suggestions);
    QFETCH(QString, error);

    // Has to come before the model is made, because its constructor already asks for the
    // suggestions.
    m_server->script("GET", QStringLiteral("reports/smart/prompt-suggestions"), {answer});
    SmartReportModel model;
    QSignalSpy changed(&model, &SmartReportModel::promptSuggestionsChanged);
    QSignalSpy errors(&model, &ReportsModel::error);
    // The change is announced in all of these cases, also when the list stays empty or the request
    // fails.
    QVERIFY(changed.wait(10000));
    QCOMPARE(model.promptSuggestions(), suggestions);
    QCOMPARE(texts(errors), error.isEmpty() ? QStringList() : QStringList{error});
}

// The stand-in's own refusals.
// An answer shows its Markdown; HTML in it stays text and no image is fetched.
void TestReports::assistantHtml_data()
{
    QTest::addColumn<QString>("markdown");
    QTest::addColumn<QStringList>("present");
    QTest::addColumn<QStringList>("absent");

    QTest::newRow("markdown") << u"## Totals\n\n**3** drivers, see [the list](https://example.com/x)"_s
                              << QStringList{u"Totals"_s, u"font-weight"_s, u"href=\"https://example.com/x\""_s}
                              << QStringList{};
    // Tags in the answer appear as escaped text, while formatting comes from the Markdown alone.
    QTest::newRow("raw html") << u"Before <script>alert(1)</script> <b>bold</b> after"_s
                              << QStringList{u"&lt;script&gt;alert(1)&lt;/script&gt;"_s, u"&lt;b&gt;bold&lt;/b&gt;"_s}
                              << QStringList{u"<script"_s, u"<b>"_s};
    QTest::newRow("html image") << u"<img src=\"http://127.0.0.1:9/track.png\">"_s
                                << QStringList{u"&lt;img"_s} << QStringList{u"<img"_s};
    // The image's description stays as text, but its address must not survive anywhere in the
    // output.
    QTest::newRow("markdown image") << u"Chart: ![weekly chart](http://127.0.0.1:9/chart.png)"_s
                                    << QStringList{u"weekly chart"_s} << QStringList{u"<img"_s, u"chart.png"_s};
    // White space alone gives no HTML document at all, not an empty one.
    QTest::newRow("blank") << u"  \n "_s << QStringList{} << QStringList{u"<html"_s};
}

void TestReports::assistantHtml()
{
    QFETCH(QString, markdown);
    QFETCH(QStringList, present);
    QFETCH(QStringList, absent);
    const QString html = AssistantText::toHtml(markdown);
    for (const QString &text : present)
        QVERIFY2(html.contains(text), qPrintable(text + u" in "_s + html));
    // Ignores case, so that a tag written in capitals would be caught too; the expected texts
    // above must match exactly.
    for (const QString &text : absent)
        QVERIFY2(!html.contains(text, Qt::CaseInsensitive), qPrintable(text + u" in "_s + html));
}

void TestReports::assistantLinks_data()
{
    QTest::addColumn<QString>("link");
    QTest::addColumn<bool>("opens");

    QTest::newRow("http") << u"http://example.com/report"_s << true;
    // The scheme is compared without regard to case.
    QTest::newRow("https, upper case") << u"HTTPS://example.com"_s << true;
    QTest::newRow("javascript") << u"javascript:alert(1)"_s << false;
    QTest::newRow("file") << u"file:///etc/passwd"_s << false;
    QTest::newRow("mailto") << u"mailto:ops@example.com"_s << false;
    // An accepted scheme is not enough: a link without a host stays closed.
    QTest::newRow("no host") << u"http:/local"_s << false;
    QTest::newRow("relative") << u"reports/1"_s << false;
    QTest::newRow("empty") << QString() << false;
}

void TestReports::assistantLinks()
{
    QFETCH(QString, link);
    QFETCH(bool, opens);
    QCOMPARE(AssistantText::opensLink(link), opens);
}

void TestReports::standInRefusals_data()
{
    QTest::addColumn<QString>("account");
    QTest::addColumn<QByteArray>("method");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QByteArray>("contentType");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("status");

    // The header quotes the boundary, while the bodies below use it as --b1 before the part and
    // --b1-- at the end.
    const QByteArray boundary = "multipart/form-data; boundary=\"b1\"";
    // Declared as a PDF by its type and name, but the content lacks the PDF mark; the next body
    // has the mark and nothing readable behind it.
    const QByteArray text = "--b1\r\nContent-Disposition: form-data; name=\"file\"; filename=\"summary.pdf\"\r\n"
                            "Content-Type: application/pdf\r\n\r\nnot a pdf\r\n--b1--\r\n";
    const QByteArray brokenPdf = "--b1\r\nContent-Disposition: form-data; name=\"file\"; filename=\"summary.pdf\"\r\n"
                                 "Content-Type: application/pdf\r\n\r\n%PDF-1.4 garbage\r\n--b1--\r\n";
    // The mark is in place but the part is called "upload" and not "file", so the name is what
    // gets it refused.
    const QByteArray otherPart = "--b1\r\nContent-Disposition: form-data; name=\"upload\"; filename=\"summary.pdf\"\r\n"
                                 "Content-Type: application/pdf\r\n\r\n%PDF-1.4\r\n--b1--\r\n";
    const QByteArray question = R"({"request":"How many orders were delivered today?"})";
    QTest::newRow("suggestions without the right") << "dispatcher" << QByteArray("GET")
                                                   << "reports/smart/prompt-suggestions" << QByteArray() << QByteArray() << 403;
    QTest::newRow("question without the right") << "dispatcher" << QByteArray("POST") << "reports/smart"
                                                << QByteArray("application/json") << question << 403;
    // The body would be refused as well, with 400; expecting 403 shows that the account's right is
    // checked before the content.
    QTest::newRow("summary without a report right") << "dispatcher" << QByteArray("POST") << "reports/summary"
                                                    << boundary << text << 403;
    QTest::newRow("summary of a text") << "admin" << QByteArray("POST") << "reports/summary" << boundary << text << 400;
    QTest::newRow("summary of a broken PDF") << "admin" << QByteArray("POST") << "reports/summary" << boundary
                                             << brokenPdf << 400;
    QTest::newRow("summary without the part") << "admin" << QByteArray("POST") << "reports/summary" << boundary
                                              << otherPart << 400;
    QTest::newRow("question without text") << "admin" << QByteArray("POST") << "reports/smart"
                                           << QByteArray("application/json") << QByteArray(R"({"request":5})") << 400;
    QTest::newRow("question as an array") << "admin" << QByteArray("POST") << "reports/smart"
                                          << QByteArray("application/json") << QByteArray("[1]") << 400;
    // An id that does not belong to the account is answered as not found, not as forbidden.
    QTest::newRow("someone else's conversation") << "admin" << QByteArray("POST") << "reports/smart"
                                                 << QByteArray("application/json")
                                                 << QByteArray(R"({"request":"Hi","conversationId":"abc"})") << 404;
}

void TestReports::standInRefusals()
{
    QFETCH(QString, account);
    QFETCH(QByteArray, method);
    QFETCH(QString, path);
    QFETCH(QByteArray, contentType);
    QFETCH(QByteArray, body);
    QFETCH(int, status);

    // Signs in directly at the server and not through m_session, because the account changes from
    // row to row.
    const QJsonObject granted = m_server->signIn(account == QLatin1String("admin")
                                                     ? QLatin1String(StandInServer::kAdministrator)
                                                     : QLatin1String(StandInServer::kDispatcher),
                                                 m_server->demoPassword(), QLatin1String(StandInServer::kFreightTenant));
    QVERIFY(!granted.isEmpty());
    QList<StandInServer::Header> headers = StandInServer::sessionHeaders(granted);
    // The GET row has no body, so it sends no content type either.
    if (!contentType.isEmpty())
        headers.append({"Content-Type", contentType});
    const StandInServer::Reply reply = m_server->call(method, path, body, headers);
    QCOMPARE(reply.status, status);
    // A refusal must carry a message, as the client shows that text to the user as its error.
    QVERIFY(!reply.object().value(QStringLiteral("message")).toString().isEmpty());
}

int main(int argc, char **argv)
{
    // Qt WebEngine, which prints the PDFs, has to be initialized before the application object
    // exists.
    QtWebEngineQuick::initialize();
    QApplication app(argc, argv);
    TestReports test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_reports.moc"
