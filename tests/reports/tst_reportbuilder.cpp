/*
 * Drives HtmlReportBuilder in two ways: by comparing the HTML it assembles, and by printing real
 * PDFs that are read back with QPdfDocument. The tests build their own builder and take their
 * tables from SampleTable. Printing is asynchronous, so the print tests attach signal spies before
 * printToPdf and then wait for pdfPrintingFinished. They share one temporary directory: targets go
 * to its top level, while TMPDIR points at a folder inside it where left-over part files would
 * show. initTestCase creates that folder and sets the date formats that the expected strings rely
 * on.
 */
#include "core/settings/configurationmanager.h"
#include "gui/models/reports/htmlreportbuilder.h"
#include "sampletable.h"
#include "testwaits.h"

#include <QApplication>
#include <QDir>
#include <QPdfDocument>
#include <QPdfSelection>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QtWebEngineQuick/qtwebenginequickglobal.h>

namespace {

using Rows = QList<QList<QVariant>>;

// The number and the name count from one while both amounts use the zero-based index, so the third
// row is 3, "Driver 3", 20.0, 3.0. A count of zero gives an empty list, which stands for a table
// without rows.
Rows sampleRows(int count)
{
    Rows rows;
    for (int i = 0; i < count; ++i)
        rows.append({i + 1, QStringLiteral("Driver %1").arg(i + 1), 10.0 * i, 1.5 * i, "x", "c", "s"});
    return rows;
}

// Both row kinds begin with the class table-row, so the markers spell out the whole opening tag; a
// shorter text would count header and data rows together.
const QString kDataRow = QStringLiteral("<div class=\"table-row table-data\">");
const QString kHeaderRow = QStringLiteral("<div class=\"table-row table-title\">");

} // namespace

// Qt Test runs the slots in declaration order on one instance, so m_dir and m_temp outlast the
// single test while builders and tables are local to it.
class TestReportBuilder : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before the first test; if a check fails here, Qt Test does not run the test
    // functions.
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_temp = m_dir.filePath(QStringLiteral("tmp"));
        QVERIFY(QDir().mkpath(m_temp));
        // On Unix, Qt takes its temporary path from TMPDIR, so files made under that path land in
        // m_temp, where print() can check that none are left.
        qputenv("TMPDIR", QFile::encodeName(m_temp));
        // The expected HTML spells dates as 05/01/2024 and times as 05/01/2024 08:05, so both
        // formats are set here and not left to whatever the settings hold.
        ConfigurationManager::instance().setServerValue(ConfigurationManager::DateFormat, QStringLiteral("MM/dd/yyyy"));
        ConfigurationManager::instance().setServerValue(ConfigurationManager::DateTimeFormat,
                                                        QStringLiteral("MM/dd/yyyy hh:mm"));
    }

    // Runs after every data row, also a failed one. It undoes the "no temp" row of failures(),
    // which points TMPDIR at a plain file and would otherwise break later prints.
    void cleanup() { qputenv("TMPDIR", QFile::encodeName(m_temp)); }

    // Fragments other than tables, as they stand in the page.
    void fragments_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("text");
        // A variant lets one column hold nothing, a QDate or a QDateTime; fragments() picks the
        // overload from the type it finds.
        QTest::addColumn<QVariant>("from");
        QTest::addColumn<QVariant>("to");
        QTest::addColumn<QString>("html");
        // The builder's title after the call. "Earlier" is the title set beforehand, so it means
        // that the call left the title alone.
        QTest::addColumn<QString>("title");

        const QDate may1(2024, 5, 1);
        const QDate may31(2024, 5, 31);
        // Escaping applies to the page only: title() still returns the raw text.
        QTest::newRow("header") << "header" << "Trucks & <Trailers>" << QVariant() << QVariant()
                                << "<div class=\"header\"><div class=\"header-title\">Trucks &amp; &lt;Trailers&gt;</div></div>"
                                << "Trucks & <Trailers>";
        QTest::newRow("header, empty") << "header" << "" << QVariant() << QVariant() << "" << "Earlier";
        QTest::newRow("period") << "header" << "IFTA \"Q2\"" << QVariant(may1) << QVariant(may31)
                                << "<div class=\"header\"><div class=\"header-title\">IFTA &quot;Q2&quot;&nbsp<div class=\"report-date\">"
                                   "<span>05/01/2024</span> - <span>05/31/2024</span></div></div></div>"
                                << "IFTA \"Q2\"";
        // A variant around an invalid QDate still has the type QDate, so the dated overload runs.
        // An invalid start prints N/A, whereas an invalid end leaves its span empty.
        QTest::newRow("period, invalid start") << "header" << "Tolls" << QVariant(QDate()) << QVariant(may31)
                                               << "<div class=\"header\"><div class=\"header-title\">Tolls&nbsp<div class=\"report-date\">"
                                                  "<span>N/A</span> - <span>05/31/2024</span></div></div></div>"
                                               << "Tolls";
        QTest::newRow("period, invalid end") << "header" << "Tolls" << QVariant(may1) << QVariant(QDate())
                                             << "<div class=\"header\"><div class=\"header-title\">Tolls&nbsp<div class=\"report-date\">"
                                                "<span>05/01/2024</span> - <span></span></div></div></div>"
                                             << "Tolls";
        // Two valid dates do not rescue an empty title: nothing is added and the earlier title
        // stays.
        QTest::newRow("period, empty title") << "header" << "" << QVariant(may1) << QVariant(may31) << "" << "Earlier";
        // Date-times go through the other overload and its own format; hh without an AM/PM marker
        // is a 24-hour clock, hence 17:30.
        QTest::newRow("times") << "header" << "Dispatch" << QVariant(QDateTime(may1, QTime(8, 5)))
                               << QVariant(QDateTime(may31, QTime(17, 30)))
                               << "<div class=\"header\"><div class=\"header-title\">Dispatch&nbsp<div class=\"report-date\">"
                                  "<span>05/01/2024 08:05</span> - <span>05/31/2024 17:30</span></div></div></div>"
                               << "Dispatch";
        QTest::newRow("times, invalid start") << "header" << "Dispatch" << QVariant(QDateTime()) << QVariant(QDateTime())
                                              << "<div class=\"header\"><div class=\"header-title\">Dispatch&nbsp<div class=\"report-date\">"
                                                 "<span>N/A</span> - <span></span></div></div></div>"
                                              << "Dispatch";
        QTest::newRow("page title") << "pageTitle" << "Truck 7 <NY>" << QVariant() << QVariant()
                                    << "<div class=\"page-title\">Truck 7 &lt;NY&gt;</div>" << "Earlier";
        QTest::newRow("page title, empty") << "pageTitle" << "" << QVariant() << QVariant() << "" << "Earlier";
        // Raw HTML passes through unescaped, unlike the text of headers and page titles.
        QTest::newRow("html") << "html" << "<b>x</b>" << QVariant() << QVariant() << "<b>x</b>" << "Earlier";
        QTest::newRow("line break") << "lineBreak" << "" << QVariant() << QVariant() << "<br>" << "Earlier";
    }

    void fragments()
    {
        QFETCH(QString, kind);
        QFETCH(QString, text);
        QFETCH(QVariant, from);
        QFETCH(QVariant, to);
        QFETCH(QString, html);
        QFETCH(QString, title);

        // The builder starts with one header, so there is a page to compare with and a title that
        // a call may or may not replace.
        HtmlReportBuilder builder;
        builder.addHeader(QStringLiteral("Earlier"));
        const QString before = builder.toHtml(0);
        HtmlReportBuilder *chained = nullptr;
        // The choice goes by type and not by validity, because the rows with invalid dates must
        // reach the dated overloads too.
        if (kind == QLatin1String("header") && from.typeId() == QMetaType::QDate)
            chained = builder.addHeader(text, from.toDate(), to.toDate());
        else if (kind == QLatin1String("header") && from.typeId() == QMetaType::QDateTime)
            chained = builder.addHeader(text, from.toDateTime(), to.toDateTime());
        else if (kind == QLatin1String("header"))
            chained = builder.addHeader(text);
        else if (kind == QLatin1String("pageTitle"))
            chained = builder.addPageTitle(text);
        else if (kind == QLatin1String("html"))
            chained = builder.addHtml(text);
        else
            chained = builder.addLineBreak();
        // The add methods return the builder itself, which is what makes chains such as
        // addTable(...)->addLineBreak() possible.
        QCOMPARE(chained, &builder);
        QCOMPARE(builder.pageCount(), 1);
        const QString after = builder.toHtml(0);
        // Cutting the six characters of the closing tag from both pages turns this into "the old
        // page plus exactly this fragment", so a stray change elsewhere in the page fails as well.
        QCOMPARE(after.chopped(6), before.chopped(6) + html); // before the wrapper's "</div>"
        QCOMPARE(builder.title(), title);
    }

    // Data rows per page over all tables; a table that crosses the limit goes on
    // under its header row again. Only tables start pages.
    // Each cell: its column's alignment and its text escaped, line breaks as <br>;
    // columns that are not exported stay out.
    void tableCells_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("shown");

        QTest::newRow("plain") << "Ana Ruiz" << "Ana Ruiz";
        QTest::newRow("markup") << "<b>Bo</b>" << "&lt;b&gt;Bo&lt;/b&gt;";
        QTest::newRow("ampersand and quotes") << "Lee & \"Sons\"" << "Lee &amp; &quot;Sons&quot;";
        QTest::newRow("two lines") << "Kim\nDoe" << "Kim<br>Doe";
        QTest::newRow("empty") << "" << "";
    }

    void tableCells()
    {
        QFETCH(QString, name);
        QFETCH(QString, shown);

        // The fifth value, "internal", belongs to a column that is not exported; the last check
        // looks for its absence.
        auto table = SampleTable::create({{7, name, 12.5, 3.0, "internal", "c", "s"}});
        HtmlReportBuilder builder;
        builder.addTable(table.get());
        const QString html = builder.toHtml(0);
        const QString left = QStringLiteral("<div class=\"table-cell\" align=\"left\">");
        // For the "empty" row this still demands a cell with nothing in it, so the columns stay
        // aligned. On failure the last 600 characters are printed, because the page begins with
        // the style sheet.
        QVERIFY2(html.contains(left + shown + QStringLiteral("</div>")), qPrintable(html.right(600)));
        QVERIFY(html.contains(left + QStringLiteral("7</div>")));
        QVERIFY(html.contains(QStringLiteral("<div class=\"table-cell\" align=\"right\">")));
        QVERIFY(html.contains(QStringLiteral("<div class=\"table-cell\" align=\"center\">")));
        QVERIFY(!html.contains(QStringLiteral("internal")));
    }

    void pageBreaks_data()
    {
        QTest::addColumn<QList<int>>("tables");
        QTest::addColumn<QList<int>>("rowsOnPages");
        QTest::addColumn<QList<int>>("headersOnPages");

        // No limit is set in this test, so the builder's default of 2500 applies. A table that
        // fills the page exactly must not open a second, empty one.
        QTest::newRow("2500 rows") << QList<int>{2500} << QList<int>{2500} << QList<int>{1};
        QTest::newRow("2501 rows") << QList<int>{2501} << QList<int>{2500, 1} << QList<int>{1, 1};
        // The first page takes the first table's 1500 rows and 1000 of the second, leaving 500. It
        // shows two header rows, and the continued table repeats its own on the next page.
        QTest::newRow("1500 + 1500") << QList<int>{1500, 1500} << QList<int>{2500, 500} << QList<int>{2, 1};
        // A table without rows still makes a page with its header row.
        QTest::newRow("empty table") << QList<int>{0} << QList<int>{0} << QList<int>{1};
    }

    void pageBreaks()
    {
        QFETCH(QList<int>, tables);
        QFETCH(QList<int>, rowsOnPages);
        QFETCH(QList<int>, headersOnPages);

        HtmlReportBuilder builder;
        builder.addHeader(QStringLiteral("Drivers"));
        // addTable takes a plain pointer, so the tables have to be kept alive here while pages are
        // read. Growth of the vector moves the smart pointers, not the tables they point to.
        std::vector<std::unique_ptr<TableModel>> models;
        for (const int rows : tables) {
            models.push_back(SampleTable::create(sampleRows(rows)));
            // The line break after a table must not open a page: after 2500 rows the page is full
            // and the count still has to be one.
            builder.addTable(models.back().get())->addLineBreak();
        }
        QCOMPARE(builder.pageCount(), rowsOnPages.size());
        for (int page = 0; page < builder.pageCount(); ++page) {
            const QString html = builder.toHtml(page);
            QCOMPARE(int(html.count(kDataRow)), rowsOnPages.at(page));
            QCOMPARE(int(html.count(kHeaderRow)), headersOnPages.at(page));
        }
        // The header stays on the first page only.
        const QString headerTitle = QStringLiteral("<div class=\"header-title\">");
        QCOMPARE(builder.toHtml(0).count(headerTitle), 1);
        if (builder.pageCount() > 1)
            QVERIFY(!builder.toHtml(1).contains(headerTitle));
        if (tables == QList<int>{1500, 1500}) {
            // The second table breaks after its 1000th row (both tables name their rows alike).
            QCOMPARE(builder.toHtml(0).count(QStringLiteral(">Driver 1000<")), 2);
            // The first table's row 1001 is on this page and the second table's is not, hence one
            // match. The angle brackets make the search match a whole cell text.
            QCOMPARE(builder.toHtml(0).count(QStringLiteral(">Driver 1001<")), 1);
            QCOMPARE(builder.toHtml(1).count(QStringLiteral(">Driver 1000<")), 0);
            QCOMPARE(builder.toHtml(1).count(QStringLiteral(">Driver 1001<")), 1);
            // A following page carries the style sheet and a wrapper of its own, so it can be
            // rendered without the first one.
            QVERIFY(builder.toHtml(1).startsWith(HtmlReportBuilder::styleSheet()
                                                 + QStringLiteral("<div class=\"wrapper\"><div class=\"report-data\">")));
        }
    }

    // The page sees 1, 20 for one page and 1, then max(1, i/n*100 - 1) for i = 0..n,
    // never 100; the merged file holds every page, each A4 in the orientation asked
    // for, and the title only when enabled.
    void print_data()
    {
        QTest::addColumn<int>("pages");
        QTest::addColumn<bool>("titleEnabled");
        QTest::addColumn<QList<int>>("progress");
        QTest::addColumn<bool>("portrait");

        // A single page reports just 1 and 20; the stepwise formula applies from two pages on.
        QTest::newRow("one page") << 1 << true << QList<int>{1, 20} << false;
        QTest::newRow("one page, no title, portrait") << 1 << false << QList<int>{1, 20} << true;
        // For n = 2 the leading 1 is followed by max(1, -1) = 1, then 50 - 1 = 49 and 100 - 1 =
        // 99.
        QTest::newRow("two pages, portrait") << 2 << true << QList<int>{1, 1, 49, 99} << true;
        // Fractions are cut off, not rounded: 33.3 - 1 gives 32 and 66.7 - 1 gives 65.
        QTest::newRow("three pages, no title") << 3 << false << QList<int>{1, 1, 32, 65, 99} << false;
        QTest::newRow("four pages") << 4 << true << QList<int>{1, 1, 24, 49, 74, 99} << false;
    }

    void print()
    {
        QFETCH(int, pages);
        QFETCH(bool, titleEnabled);
        QFETCH(QList<int>, progress);
        QFETCH(bool, portrait);
        const QPageLayout::Orientation orientation = portrait ? QPageLayout::Portrait : QPageLayout::Landscape;

        // With a limit of two rows per page, pages * 2 rows fill exactly the wanted number of
        // pages, so four pages need no more than eight rows.
        auto table = SampleTable::create(sampleRows(pages * 2));
        HtmlReportBuilder builder;
        builder.setRowsPerPage(2);
        builder.setTitleEnabled(titleEnabled);
        builder.addHeader(QStringLiteral("Fuel & Miles"), QDate(2024, 5, 1), QDate(2024, 5, 31));
        builder.addTable(table.get());
        QCOMPARE(builder.pageCount(), pages);

        // A spy records only what is emitted after its creation, so both must exist before
        // printToPdf.
        QSignalSpy progressed(&builder, &HtmlReportBuilder::pdfPrintingProgress);
        QSignalSpy finished(&builder, &HtmlReportBuilder::pdfPrintingFinished);
        // The flag becomes 1 or 0 in the name, as in "print 1 0.pdf", so no data row finds the
        // file of another.
        const QString target = m_dir.filePath(QStringLiteral("print %1 %2.pdf").arg(pages).arg(titleEnabled));
        builder.printToPdf(QUrl::fromLocalFile(target), orientation, 0);
        // wait() does not count earlier emissions, so this holds only if success is reported from
        // the event loop and not from inside printToPdf.
        QVERIFY(finished.wait(60000));
        QCOMPARE(finished.size(), 1);
        QCOMPARE(finished.constFirst().constFirst().toBool(), true);
        QList<int> seen;
        for (const QList<QVariant> &step : std::as_const(progressed))
            seen.append(step.constFirst().toInt());
        QCOMPARE(seen, progress);

        QPdfDocument pdf;
        QCOMPARE(pdf.load(target), QPdfDocument::Error::None);
        // One builder page may flow onto several sheets, so its page count is a lower bound for
        // the PDF.
        QVERIFY(pdf.pageCount() >= pages);
        // A4 is 210 x 297 mm, which is 595 x 842 points once rounded.
        const QSize a4 = orientation == QPageLayout::Portrait ? QSize(595, 842) : QSize(842, 595);
        for (int page = 0; page < pdf.pageCount(); ++page)
            QCOMPARE(pdf.pagePointSize(page).toSize(), a4);
        QCOMPARE(pdf.metaData(QPdfDocument::MetaDataField::Title).toString(),
                 titleEnabled ? QStringLiteral("Fuel & Miles") : QString());
        // Part files must be gone by the time the finished signal has been handled.
        QCOMPARE(QDir(m_temp).entryList(QDir::Files), QStringList());
    }

    // However wide a report, its PDF holds every exported column, header and cell;
    // one as wide as the widest report stays legible; a narrow one keeps its page.
    void wideTables_data()
    {
        QTest::addColumn<int>("columns");
        QTest::addColumn<bool>("portrait");
        // What the first printed sheet looks like, not what was asked for: the 21-column report
        // asks for portrait and comes out landscape.
        QTest::addColumn<bool>("keepsPortrait");
        QTest::addColumn<bool>("legible");   // figures at least 70% of the report's type size

        QTest::newRow("narrow portrait report") << 6 << true << true << true;
        // As wide as the widest report (the trucks report's full table).
        QTest::newRow("21 columns on a portrait report") << 21 << true << false << true;
        // Here legibility is not required, but all headers and cells must still be found in the
        // PDF.
        QTest::newRow("30 columns on a landscape report") << 30 << false << false << false;
    }

    void wideTables()
    {
        QFETCH(int, columns);
        QFETCH(bool, portrait);
        QFETCH(bool, keepsPortrait);
        QFETCH(bool, legible);

        auto table = SampleTable::createLarge(3, columns);
        HtmlReportBuilder builder;
        builder.addHeader(QStringLiteral("Wide"), QDate(2024, 5, 1), QDate(2024, 5, 31));
        builder.addTable(table.get());
        QSignalSpy finished(&builder, &HtmlReportBuilder::pdfPrintingFinished);
        const QString target = m_dir.filePath(QStringLiteral("wide %1.pdf").arg(columns));
        builder.printToPdf(QUrl::fromLocalFile(target), portrait ? QPageLayout::Portrait : QPageLayout::Landscape, 0);
        QVERIFY(finished.wait(60000));
        QCOMPARE(finished.constFirst().constFirst().toBool(), true);

        QPdfDocument pdf;
        QCOMPARE(pdf.load(target), QPdfDocument::Error::None);
        // The space keeps the last word of a sheet from fusing with the first word of the next.
        QString text;
        for (int page = 0; page < pdf.pageCount(); ++page)
            text += pdf.getAllText(page).text() + u' ';
        // The height of a figure as printed: the size its type is read at.
        const QString figure = table->index(1, 1).data(Qt::DisplayRole).toString();
        // The selection below takes a character index into this page's own text, so the search
        // must use the untouched text of page 0 and not the joined and simplified copy.
        const QString firstPage = pdf.getAllText(0).text();
        const qsizetype at = firstPage.indexOf(figure);
        QVERIFY(at >= 0);
        const qreal figureHeight = pdf.getSelectionAtIndex(0, int(at), int(figure.size())).boundingRectangle().height();
        // Collapses line breaks and runs of spaces, so a header wrapped over two lines in its cell
        // is still found as one text.
        text = text.simplified();
        for (int column = 0; column < columns; ++column) {
            const QString header = table->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
            QVERIFY2(text.contains(header), qPrintable(header + QLatin1String(" is missing from: ") + text));
            for (int row = 0; row < table->rowCount(); ++row) {
                const QString cell = table->index(row, column).data(Qt::DisplayRole).toString();
                // Cells may differ in case between model and PDF, while headers have to match
                // exactly.
                QVERIFY2(text.contains(cell, Qt::CaseInsensitive),
                         qPrintable(cell + QLatin1String(" is missing from: ") + text));
            }
        }
        // 6.5 pt is the height of a figure at the report's own size.
        if (legible)
            QVERIFY2(figureHeight >= 0.7 * 6.5, qPrintable(QString::number(figureHeight)));
        // With 0.7 * 6.5 the height limit above is 4.55 points. The shape of the sheet is then
        // read from its sides: narrower than high means portrait.
        const QSizeF page = pdf.pagePointSize(0);
        QCOMPARE(page.width() < page.height(), keepsPortrait);
    }

    // A full page of 2,500 rows and 12 columns is far above what the printer hands
    // over as direct HTML; it prints all the same.
    void printFullPage()
    {
        auto table = SampleTable::createLarge(2500, 12);
        HtmlReportBuilder builder;
        builder.addHeader(QStringLiteral("Large"));
        builder.addTable(table.get());
        QCOMPARE(builder.pageCount(), 1);
        // Checks the premise of the test: if the page shrank below this size, the print would no
        // longer exercise the path for large pages.
        QVERIFY(builder.toHtml(0).toUtf8().size() > 1500000);

        QSignalSpy finished(&builder, &HtmlReportBuilder::pdfPrintingFinished);
        const QString target = m_dir.filePath(QStringLiteral("full page.pdf"));
        builder.printToPdf(QUrl::fromLocalFile(target), QPageLayout::Landscape, 0);
        QVERIFY(finished.wait(180000));
        QCOMPARE(finished.constFirst().constFirst().toBool(), true);
        QPdfDocument pdf;
        QCOMPARE(pdf.load(target), QPdfDocument::Error::None);
        // One builder page spreads over more than twenty sheets here, which shows how far the two
        // page counts can differ.
        QVERIFY2(pdf.pageCount() > 20, qPrintable(QString::number(pdf.pageCount())));
        QCOMPARE(pdf.metaData(QPdfDocument::MetaDataField::Title).toString(), QStringLiteral("Large"));
    }

    // Every failure ends in one pdfPrintingFinished(false) and leaves the target as it was.
    void failures_data()
    {
        QTest::addColumn<QString>("failure");
        QTest::addColumn<int>("pages");
        QTest::addColumn<QList<int>>("progress");

        // A cancel made before the print is remembered, and the print then ends without reporting
        // any progress.
        QTest::newRow("cancel before printing") << "cancel before" << 2 << QList<int>{};
        // A full run of three pages would go on with 32, 65 and 99; the cancel comes on the first
        // 1, and one more 1 still follows.
        QTest::newRow("cancel while printing") << "cancel at start" << 3 << QList<int>{1, 1};
        QTest::newRow("nothing to print") << "no pages" << 0 << QList<int>{1};
        // All steps up to 99 are reported, so the failure shows only when the merged file goes to
        // its target.
        QTest::newRow("target cannot be written") << "missing folder" << 2 << QList<int>{1, 1, 49, 99};
        QTest::newRow("no temporary folder") << "no temp" << 2 << QList<int>{1, 1};
    }

    void failures()
    {
        QFETCH(QString, failure);
        QFETCH(int, pages);
        QFETCH(QList<int>, progress);

        auto table = SampleTable::create(sampleRows(pages * 2));
        HtmlReportBuilder builder;
        builder.setRowsPerPage(2);
        // With zero pages the builder stays empty. Adding the table would not do, since even a
        // table without rows makes a page.
        if (pages > 0) {
            builder.addHeader(QStringLiteral("Tolls"));
            builder.addTable(table.get());
        }
        QString target = m_dir.filePath(QStringLiteral("failed %1.pdf").arg(failure));
        if (failure == QLatin1String("missing folder"))
            target = m_dir.filePath(QStringLiteral("missing/failed.pdf"));
        if (failure == QLatin1String("no temp")) {
            // A file where the temporary folder should be: no part file can be made.
            const QString notAFolder = m_dir.filePath(QStringLiteral("not a folder"));
            QFile file(notAFolder);
            QVERIFY(file.open(QIODevice::WriteOnly));
            qputenv("TMPDIR", QFile::encodeName(notAFolder));
        }
        if (failure == QLatin1String("cancel before"))
            builder.cancelPdfPrinting();
        QSignalSpy progressed(&builder, &HtmlReportBuilder::pdfPrintingProgress);
        QSignalSpy finished(&builder, &HtmlReportBuilder::pdfPrintingFinished);
        if (failure == QLatin1String("cancel at start")) {
            // Direct connections run in the order they were made, so the spy records a step before
            // this handler cancels.
            connect(&builder, &HtmlReportBuilder::pdfPrintingProgress, &builder,
                    [&builder] { builder.cancelPdfPrinting(); });
        }
        builder.printToPdf(QUrl::fromLocalFile(target), QPageLayout::Portrait, 0);
        // A failure may already be reported inside printToPdf, where wait() would miss it; this
        // macro checks the count first and then keeps trying.
        QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 60000);
        QCOMPARE(finished.constFirst().constFirst().toBool(), false);
        QList<int> seen;
        for (const QList<QVariant> &step : std::as_const(progressed))
            seen.append(step.constFirst().toInt());
        QCOMPARE(seen, progress);
        QVERIFY(!QFile::exists(target));
        // Gives a second finished signal time to arrive, so that the count below proves there was
        // one.
        QTest::qWait(50);
        QCOMPARE(finished.size(), 1);

        // The cancel is spent: the next print runs.
        if (failure.startsWith(QLatin1String("cancel"))) {
            // Removes the cancelling handler, which would stop the second print as well. The spies
            // are other receivers and go on counting.
            disconnect(&builder, &HtmlReportBuilder::pdfPrintingProgress, &builder, nullptr);
            builder.printToPdf(QUrl::fromLocalFile(target), QPageLayout::Portrait, 0);
            // The same spy has counted the failed run, so the new result is its second entry.
            QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 2, 60000);
            QCOMPARE(finished.at(1).constFirst().toBool(), true);
            QVERIFY(QFile::exists(target));
        }
    }

private:
    QTemporaryDir m_dir;
    // A folder below m_dir, apart from the targets, so that listing it shows temporary files
    // alone.
    QString m_temp;
};

int main(int argc, char **argv)
{
    // Qt WebEngine has to be initialized before the application object is created.
    QtWebEngineQuick::initialize();
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("VelquorTMS-tests"));
    TestReportBuilder test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_reportbuilder.moc"
