/*
 * Exports a sample table to xlsx, csv, html and pdf and reads the results back, then drives the
 * HTML printer directly. The tests write into one temporary folder that lives as long as the test
 * object, so a file left by one row is still there for the next and names must not collide. Text
 * formats are checked straight after the call, while PDF output arrives later and is waited for
 * with the event loop running. Failures are read from the table's error signal. The web engine is
 * set up before the application object, and the test runner starts last.
 */
#include "gui/models/tables/tablemodel.h"
#include "gui/tools/documents/fileconverter.h"
#include "gui/tools/documents/htmltopdfprinter.h"
#include "sampletable.h"
#include "server/imports/xlsxreader.h"
#include "testwaits.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QPdfDocument>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QtWebEngineQuick/qtwebenginequickglobal.h>

// A table's export to a file, read back: the four formats chosen by the ending, the
// failures that must not pass for success, and the HTML printer's job queue.
class TestTableExport : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void writesEachFormat_data();
    void writesEachFormat();
    void failuresAreReported_data();
    void failuresAreReported();
    void printerQueuesAndDropsJobs();
    void printsOnTheGivenPage_data();
    void printsOnTheGivenPage();

private:
    QByteArray readAll(const QString &path) const;
    QString pdfText(const QString &path) const;

    QTemporaryDir m_dir;
};

void TestTableExport::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // Code that formats with the default QLocale then gives the same text on any machine, which
    // the comparison with "$1,234.50" needs.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

// A file that can't be opened and an empty file both come back as empty bytes, so callers check
// the content and not merely the call.
QByteArray TestTableExport::readAll(const QString &path) const
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Joins the pages' text with nothing between them. A file that doesn't load gives an empty text,
// so this can be polled while the PDF is still being written.
QString TestTableExport::pdfText(const QString &path) const
{
    QPdfDocument document;
    if (document.load(path) != QPdfDocument::Error::None)
        return {};
    QString text;
    for (int page = 0; page < document.pageCount(); ++page)
        text += document.getAllText(page).text();
    return text;
}

void TestTableExport::writesEachFormat_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("format");
    QTest::newRow("xlsx") << "drivers.xlsx" << "xlsx";
    // The 2 keeps this file apart from drivers.xlsx on a file system that ignores case.
    QTest::newRow("XLSX in capitals") << "drivers2.XLSX" << "xlsx";
    QTest::newRow("csv") << "drivers.csv" << "csv";
    QTest::newRow("csv without a dot") << "driverscsv" << "csv";
    QTest::newRow("html") << "drivers.Html" << "html";
    QTest::newRow("pdf") << "drivers.pdf" << "pdf";
    // Written under the name as chosen, never its escaped form ("Drivers %231.pdf").
    QTest::newRow("pdf named with #") << "Drivers #1.pdf" << "pdf";
    // The "%23" is literal text here. A path decoded once too often would turn it into "#" and the
    // file would land under another name.
    QTest::newRow("pdf named with %") << "Drivers 100% %23.pdf" << "pdf";
}

void TestTableExport::writesEachFormat()
{
    QFETCH(QString, fileName);
    QFETCH(QString, format);
    auto table = SampleTable::create(SampleTable::rows());
    QSignalSpy errors(table.get(), &TableModel::error);
    const QString path = m_dir.filePath(fileName);
    // The folder still holds the files of earlier rows. Taking their names off a second listing
    // leaves what this export added, so a copy under an escaped name shows up as well.
    const QStringList before = QDir(m_dir.path()).entryList(QDir::Files);
    table->exportToFile(QUrl::fromLocalFile(path));
    // The size is tested too, because a file can exist before its bytes are in it.
    if (format == QLatin1String("pdf")) {
        // Written after the call returns, by the HTML printer.
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(path) && QFileInfo(path).size() > 0, 30000);
        QStringList added = QDir(m_dir.path()).entryList(QDir::Files);
        added.removeIf([&before](const QString &name) { return before.contains(name); });
        QCOMPARE(added, QStringList{fileName});
        // The report's style writes cells in capitals.
        QTRY_VERIFY_WITH_TIMEOUT(pdfText(path).contains(QStringLiteral("Smith, John"), Qt::CaseInsensitive), 10000);
        QVERIFY(pdfText(path).contains(QStringLiteral("$1,234.50")));
    } else if (format == QLatin1String("xlsx")) {
        const XlsxReader book(readAll(path));
        QVERIFY(book.isValid());
        QCOMPARE(book.cell(0, "B2").value, QVariant(QStringLiteral("Smith, John")));
        // The workbook holds the amount as the number 1234.5, while the csv and pdf carry the
        // formatted text "$1,234.50".
        QCOMPARE(book.cell(0, "C2").value, QVariant(1234.5));
    } else if (format == QLatin1String("csv")) {
        // The name and the amount contain commas, so they must be quoted to stay one field. The
        // header line ends with a comma before its line break.
        QVERIFY(readAll(path).startsWith("\"ID\",\"Driver Name\",Amount,Miles,Comments,\n101,\"Smith, John\",\"$1,234.50\""));
    } else {
        const QByteArray html = readAll(path);
        QVERIFY(html.contains("Smith, John"));
        // The cell's own angle brackets and ampersand must arrive escaped, or a browser would take
        // the name for a tag.
        QVERIFY(html.contains("&lt;Ann &amp; Bo&gt;"));
    }
    QCOMPARE(errors.size(), 0);
}

void TestTableExport::failuresAreReported_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("reason");
    QTest::newRow("no ending") << "drivers" << "unknown file type";
    QTest::newRow("other ending") << "drivers.txt" << "unknown file type";
    QTest::newRow("folder missing") << "missing/drivers.csv" << "drivers.csv";
    QTest::newRow("pdf into a missing folder") << "missing/drivers.pdf" << "PDF could not be written";
}

void TestTableExport::failuresAreReported()
{
    QFETCH(QString, target);
    QFETCH(QString, reason);
    auto table = SampleTable::create(SampleTable::rows());
    TableModel *model = table.get();
    QSignalSpy errors(model, &TableModel::error);
    const QString path = m_dir.filePath(target);
    model->exportToFile(QUrl::fromLocalFile(path));
    // The error may have come during the call itself. wait() looks for a further signal, so
    // calling it then would time out.
    if (errors.isEmpty())
        QVERIFY(errors.wait(30000));
    QCOMPARE(errors.size(), 1);
    const QString message = errors.constFirst().constFirst().toString();
    QVERIFY2(message.contains(reason), qPrintable(message));
    QVERIFY2(message.contains(path), qPrintable(message));
    QVERIFY(!QFile::exists(path));
}

// The three jobs are handed over without returning to the event loop, and the second context is
// destroyed before the wait. Two results must come, not three.
void TestTableExport::printerQueuesAndDropsJobs()
{
    HtmlToPdfPrinter *printer = HtmlToPdfPrinter::instance();
    QList<QVariant> results;
    QObject first;
    auto dropped = std::make_unique<QObject>();
    QObject third;
    const QString a = m_dir.filePath(QStringLiteral("a.pdf"));
    const QString c = m_dir.filePath(QStringLiteral("c.pdf"));
    // The target decides the result: a job with a file URL reports true, and the third job with an
    // empty URL reports the PDF's bytes.
    printer->print("<p>first</p>", &first, [&](const QVariant &r) { results.append(r); }, 0, QUrl::fromLocalFile(a));
    printer->print("<p>second</p>", dropped.get(), [&](const QVariant &r) { results.append(QStringLiteral("dropped")); },
                   0, QUrl::fromLocalFile(m_dir.filePath(QStringLiteral("b.pdf"))));
    printer->print("<p>third</p>", &third, [&](const QVariant &r) { results.append(r); }, 1, QUrl());
    // A waiting job of a destroyed context is dropped; the others run in order.
    dropped.reset();
    QTRY_COMPARE_WITH_TIMEOUT(results.size(), 2, 60000);
    QCOMPARE(results.at(0), QVariant(true));
    QVERIFY(results.at(1).toByteArray().startsWith("%PDF"));
    QVERIFY(QFile::exists(a));
    QVERIFY(!QFile::exists(m_dir.filePath(QStringLiteral("b.pdf"))));

    // The file form reports a bool through FileConverter.
    QList<QVariant> done;
    FileConverter::printHtmlToPdf("<p>x</p>", &first, [&](QVariant ok) { done.append(ok); }, QUrl::fromLocalFile(c),
                                  QPageLayout::Landscape, QString());
    QTRY_COMPARE_WITH_TIMEOUT(done.size(), 1, 30000);
    QCOMPARE(done.constFirst(), QVariant(true));
}

// A page without a page rule of its own comes out A4 in the orientation asked
// for, into memory and into a file alike.
void TestTableExport::printsOnTheGivenPage_data()
{
    QTest::addColumn<bool>("toFile");
    QTest::addColumn<bool>("landscape");
    QTest::newRow("bytes, portrait") << false << false;
    QTest::newRow("bytes, landscape") << false << true;
    QTest::newRow("file, portrait") << true << false;
    QTest::newRow("file, landscape") << true << true;
}

void TestTableExport::printsOnTheGivenPage()
{
    QFETCH(bool, toFile);
    QFETCH(bool, landscape);
    const QPageLayout::Orientation orientation = landscape ? QPageLayout::Landscape : QPageLayout::Portrait;
    QObject context;
    QList<QVariant> results;
    // The data tag gives each row its own file.
    const QString path = m_dir.filePath(QStringLiteral("page %1.pdf").arg(QTest::currentDataTag()));
    if (toFile) {
        FileConverter::printHtmlToPdf("<p>Page</p>", &context, [&](const QVariant &r) { results.append(r); },
                                      QUrl::fromLocalFile(path), orientation, QString());
    } else {
        FileConverter::convertHtmlToPdf("<p>Page</p>", &context, [&](const QVariant &r) { results.append(r); },
                                        orientation, QString());
    }
    QTRY_COMPARE_WITH_TIMEOUT(results.size(), 1, 30000);
    QPdfDocument document;
    if (toFile) {
        QCOMPARE(results.constFirst(), QVariant(true));
        QCOMPARE(document.load(path), QPdfDocument::Error::None);
    } else {
        QBuffer buffer;
        buffer.setData(results.constFirst().toByteArray());
        QVERIFY(buffer.open(QIODevice::ReadOnly));
        document.load(&buffer);
        // Loading from a device returns no error code, so the status is polled until the document
        // is ready.
        QTRY_COMPARE(document.status(), QPdfDocument::Status::Ready);
    }
    QCOMPARE(document.pageCount(), 1);
    // A4 measures about 595.28 by 841.89 points; toSize() rounds that to 595 by 842.
    QCOMPARE(document.pagePointSize(0).toSize(), landscape ? QSize(842, 595) : QSize(595, 842));
}

int main(int argc, char **argv)
{
    // Qt WebEngine must be initialized before the application object exists, which is why main()
    // is written out here and QTEST_MAIN isn't used.
    QtWebEngineQuick::initialize();
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("VelquorTMS-tests"));
    TestTableExport test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_tableexport.moc"
