/*
 * Checks the file helpers, the name and job helpers, and the exports of a table to CSV, HTML and
 * XLSX. The exports start from the same sample table: CSV and HTML output is compared with stored
 * golden files, while workbooks are read back through XlsxReader and compared cell by cell. CSV is
 * also fed back into the parser, so writer and reader have to agree on quoting. initTestCase()
 * fixes the locale and registers the QML types before the other tests run.
 */
#include "gui/models/reports/htmlreportbuilder.h"
#include "gui/tools/files/filehelper.h"
#include "gui/tools/files/tableexport.h"
#include "gui/tools/files/xlsxtablewriter.h"
#include "gui/tools/registration/registertypes.h"
#include "sampletable.h"
#include "server/imports/xlsxreader.h"

#include <QFile>
#include <QLocale>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Reads an expected output from the folder compiled in as TMS_GOLDEN_DIR. A file that cannot be
// opened yields empty data, so the comparison in the test fails and the warning names the path.
QByteArray golden(const QString &name)
{
    QFile file(QStringLiteral(TMS_GOLDEN_DIR "/") + name);
    if (!file.open(QIODevice::ReadOnly))
        qWarning() << "missing golden file" << file.fileName();
    return file.readAll();
}

} // namespace

// File helpers of the pages and the table exports.
class TestFiles : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Output formatted with the default locale would otherwise follow the machine's settings
        // and differ from the golden files.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        registerTypes();
    }

    void fromAPage()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("page.txt"));
        QQmlEngine engine;
        QQmlComponent component(&engine);
        // The write happens as a side effect of evaluating the binding of written, that is, while
        // the object is created.
        component.setData("import QtQml\nimport tms.utils 1.0\nQtObject {\n"
                          "  property string path\n"
                          "  property bool written: FileHelper.write(path, 'from a page')\n"
                          "  property string name: FileHelper.fileName(path)\n"
                          "}\n",
                          QUrl(QStringLiteral("qrc:/test/files.qml")));
        // path has to be passed as an initial property: it is then set before the bindings are
        // evaluated, so write() does not run with an empty path.
        std::unique_ptr<QObject> page(component.createWithInitialProperties({{"path", path}}));
        QVERIFY2(page, qPrintable(component.errorString()));
        QVERIFY(page->property("written").toBool());
        QCOMPARE(page->property("name").toString(), QStringLiteral("page.txt"));
        QCOMPARE(FileHelper().read(path), QByteArray("from a page"));
    }

    void readWriteRemove()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("notes.txt"));
        FileHelper files;

        QVERIFY(files.write(path, "first version"));
        QCOMPARE(files.read(path), QByteArray("first version"));
        // Shorter than the first text on purpose: the old content has to be gone, not just
        // overwritten at the start.
        QVERIFY(files.write(path, "second"));
        QCOMPARE(files.read(path), QByteArray("second"));

        // Empty data truncates the file and still reports false.
        QVERIFY(!files.write(path, QByteArray()));
        QCOMPARE(QFileInfo(path).size(), 0);

        // write() does not create missing folders; it reports false.
        QVERIFY(!files.write(dir.filePath(QStringLiteral("missing/notes.txt")), "x"));
        // Reading a missing file gives empty data, the same as reading an empty one.
        QCOMPARE(files.read(dir.filePath(QStringLiteral("missing.txt"))), QByteArray());
        QCOMPARE(files.fileName(path), QStringLiteral("notes.txt"));
        QVERIFY(files.remove(path));
        // The second call finds nothing to remove and returns false.
        QVERIFY(!files.remove(path));
    }

    // The type is judged from the content alone, as no file name is passed. One match in the list
    // is enough, and type names are compared case-sensitively.
    void isValidFormat_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QStringList>("types");
        QTest::addColumn<bool>("valid");

        const QByteArray pdf("%PDF-1.4\n1 0 obj\n<< >>\nendobj\ntrailer\n<< >>\n%%EOF\n");
        const QByteArray png = QByteArray::fromHex("89504e470d0a1a0a0000000d49484452");
        QTest::newRow("PDF content") << pdf << QStringList{"application/pdf"} << true;
        QTest::newRow("PDF among others") << pdf << QStringList{"image/png", "application/pdf"} << true;
        QTest::newRow("PNG is no PDF") << png << QStringList{"application/pdf"} << false;
        QTest::newRow("case matters") << pdf << QStringList{"Application/PDF"} << false;
        QTest::newRow("text") << QByteArray("just text") << QStringList{"application/pdf"} << false;
    }

    void isValidFormat()
    {
        QFETCH(QByteArray, data);
        QFETCH(QStringList, types);
        QFETCH(bool, valid);
        QCOMPARE(FileHelper().isValidFormat(data, types), valid);
    }

    void availableFileName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QString>("available");

        QTest::newRow("free") << "a.pdf" << QStringList{"b.pdf"} << "a.pdf";
        // Numbers are tried upwards until one is free: a.pdf and a(1).pdf are taken, so the result
        // is a(2).pdf.
        QTest::newRow("taken twice") << "a.pdf" << QStringList{"a.pdf", "a(1).pdf"} << "a(2).pdf";
        // The number goes before the first dot, so report.final.pdf splits into report and
        // final.pdf.
        QTest::newRow("complete suffix") << "report.final.pdf" << QStringList{"report.final.pdf"}
                                         << "report(1).final.pdf";
        QTest::newRow("no dot") << "notes" << QStringList{"notes"} << "notes(1).";
        QTest::newRow("case-sensitive") << "A.pdf" << QStringList{"a.pdf"} << "A.pdf";
        // URL-encoded names carry "%" followed by digits; they stay as they are.
        QTest::newRow("%1 in the name") << "a%1b.pdf" << QStringList{"a%1b.pdf"} << "a%1b(1).pdf";
        // Chained QString::arg() calls would take the name's own %2 for a placeholder and fill it
        // with a later value; these rows catch that.
        QTest::newRow("%2 in name and suffix") << "rate%2con.%2pdf" << QStringList{"rate%2con.%2pdf"}
                                               << "rate%2con(1).%2pdf";
        QTest::newRow("%3 in the name") << "load%3.pdf" << QStringList{"load%3.pdf", "load%3(1).pdf"}
                                        << "load%3(2).pdf";
    }

    void availableFileName()
    {
        QFETCH(QString, name);
        QFETCH(QStringList, names);
        QFETCH(QString, available);
        // The leading :: is needed because the slot of the same name hides the free function
        // inside the class.
        QCOMPARE(::availableFileName(name, names), available);
    }

    void checkOAuthConnected_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("connected");

        // Only a query item named exactly connected with the value exactly 1 counts. A plain text
        // search for "connected=1" would also accept disconnected=1, connected=10 and the text in
        // the path, which the rows below refuse.
        QTest::newRow("connected") << "https://app.example.com/oauth/done?state=x&connected=1" << true;
        QTest::newRow("first item") << "https://app.example.com/done?connected=1&provider=qbo" << true;
        QTest::newRow("refused") << "https://app.example.com/done?connected=0" << false;
        QTest::newRow("disconnected") << "https://app.example.com/done?disconnected=1" << false;
        QTest::newRow("ten") << "https://app.example.com/done?connected=10" << false;
        QTest::newRow("in the path") << "https://app.example.com/connected=1" << false;
        QTest::newRow("empty") << "" << false;
    }

    void checkOAuthConnected()
    {
        QFETCH(QString, url);
        QFETCH(bool, connected);
        // Starts out filled, so that the test sees success clear the message instead of merely
        // leaving it untouched.
        QString error = QStringLiteral("left over");
        QCOMPARE(::checkOAuthConnected(url, error), connected);
        QCOMPARE(error, connected ? QString() : QStringLiteral("Failed to connect. Please try again."));
    }

    void scheduledJobNames()
    {
        using Type = ScheduledJobManager::Type;
        using Status = ScheduledJobManager::Status;
        QCOMPARE(scheduledJobTableName(Type::Settlements), QStringLiteral("settlements"));
        QCOMPARE(scheduledJobTableName(Type::Invoicing), QStringLiteral("orders_accounting"));
        // None has no table and gives an empty string, as the status None does below.
        QCOMPARE(scheduledJobTableName(Type::None), QString());
        QCOMPARE(scheduledJobStatusName(Status::Scheduled), QStringLiteral("Scheduled"));
        QCOMPARE(scheduledJobStatusName(Status::Successful), QStringLiteral("Successful"));
        QCOMPARE(scheduledJobStatusName(Status::Error), QStringLiteral("Error"));
        QCOMPARE(scheduledJobStatusName(Status::Canceled), QStringLiteral("Canceled"));
        QCOMPARE(scheduledJobStatusName(Status::None), QString());
    }

    void csv_data()
    {
        QTest::addColumn<bool>("firstExported");
        QTest::addColumn<QString>("goldenFile");

        QTest::newRow("all columns") << true << "table.csv";
        // A column marked as not exported must vanish from the header and from the rows alike,
        // hence a golden file of its own.
        QTest::newRow("first column not exported") << false << "table-first-hidden.csv";
    }

    void csv()
    {
        QFETCH(bool, firstExported);
        QFETCH(QString, goldenFile);
        auto table = SampleTable::create(SampleTable::rows(), firstExported);
        QCOMPARE(tableToCsv(table.get()), golden(goldenFile));
    }

    void csvEdges()
    {
        // A null table is accepted and gives empty output.
        QCOMPARE(tableToCsv(nullptr), QByteArray());
        // Without column definitions only the line breaks remain.
        TableModel bare;
        // Two rows plus the header line make the three line breaks expected below.
        bare.setRows({{1}, {2}});
        QCOMPARE(tableToCsv(&bare), QByteArray("\n\n\n"));
        // A written table reads back as it was shown.
        auto table = SampleTable::create(SampleTable::rows());
        const QList<QStringList> rows = ::parseCsv(QString::fromUtf8(tableToCsv(table.get())));
        // The header line and four data rows. The line break inside a quoted field must not start
        // a sixth row.
        QCOMPARE(rows.size(), 5);
        // Both indexes count from 0 with the header as row 0, so this is the third data row, fifth
        // column: cell E4 in xlsx().
        QCOMPARE(rows.at(3).at(4), QStringLiteral("line1\nline2"));
        QCOMPARE(rows.at(1).at(1), QStringLiteral("Smith, John"));
        // The quote character is doubled in the CSV text and comes back as a single one.
        QCOMPARE(rows.at(2).at(4), QStringLiteral("5\""));
    }

    void html()
    {
        auto table = SampleTable::create(SampleTable::rows());
        QCOMPARE(tableToHtml(table.get()), golden(QStringLiteral("table.html")));
    }

    // A long table goes on on the next page under its header row again.
    void htmlPages()
    {
        // Pins the exact length of the style sheet, so a change to it shows up here and this
        // number has to be changed along with it.
        QCOMPARE(HtmlReportBuilder::styleSheet().size(), 4990);
        auto table = SampleTable::create(SampleTable::rows());
        HtmlReportBuilder builder;
        // Four data rows at three to a page make two pages: three rows on page 0 and one on page
        // 1.
        builder.setRowsPerPage(3);
        builder.addTable(table.get());
        QCOMPARE(builder.pageCount(), 2);
        const QString header = QStringLiteral("<div class=\"table-row table-title\"><div class=\"table-cell\">ID</div>");
        const QString second = builder.toHtml(1);
        QCOMPARE(second.count(header), 1);
        QCOMPARE(second.count(QStringLiteral("table-row table-data")), 1);
        QCOMPARE(builder.toHtml(0).count(QStringLiteral("table-row table-data")), 3);
        // Page -1 gives the pages joined in one document; two pages have one break between them.
        QCOMPARE(builder.toHtml(-1).count(QStringLiteral("</div></div><br><div class=\"report-data\">")), 1);
    }

    void xlsx()
    {
        auto table = SampleTable::create(SampleTable::rows());
        // The exported bytes are parsed again, so the checks cover what a spreadsheet program
        // would read, not the writer's inner state.
        const XlsxReader book(exportTableToXlsx(table.get()));
        QVERIFY(book.isValid());
        QCOMPARE(book.sheetNames(), QStringList{QStringLiteral("Sheet1")});

        // Header: exported columns side by side, bold and centred.
        const QStringList headers = {"ID", "Driver Name", "Amount", "Miles", "Comments"};
        for (int column = 0; column < headers.size(); ++column) {
            // Column 0 gives A1 and column 4 gives E1.
            const XlsxReader::Cell cell = book.cell(0, QChar('A' + column) + QStringLiteral("1"));
            QCOMPARE(cell.value.toString(), headers.at(column));
            QVERIFY(cell.bold);
            QCOMPARE(cell.alignment, QStringLiteral("center"));
        }
        // Nothing may be written to the right of the fifth column.
        QVERIFY(!book.cell(0, QStringLiteral("F1")).value.isValid());

        // Widths: pixels / 6 in characters (Excel stores a little padding on top);
        // a column without a width keeps the default.
        QCOMPARE(int(book.columnWidth(0, 1)), 10);
        QCOMPARE(int(book.columnWidth(0, 2)), 20);
        QCOMPARE(int(book.columnWidth(0, 3)), 15);
        // -1 is the reader's answer for a column that has no width stored.
        QCOMPARE(book.columnWidth(0, 4), -1.0);
        QCOMPARE(int(book.columnWidth(0, 5)), 25);

        // Values: money and numbers as numbers, the rest as shown.
        QCOMPARE(book.cell(0, "A2").value, QVariant(101.0));
        QCOMPARE(book.cell(0, "A2").alignment, QStringLiteral("left"));
        QCOMPARE(book.cell(0, "B2").value, QVariant(QStringLiteral("Smith, John")));
        QCOMPARE(book.cell(0, "C2").value, QVariant(1234.5));
        QCOMPARE(book.cell(0, "C2").numberFormat, QStringLiteral("[$$]#,##0.00"));
        QCOMPARE(book.cell(0, "C2").alignment, QStringLiteral("right"));
        QCOMPARE(book.cell(0, "D2").value, QVariant(1234.5));
        QCOMPARE(book.cell(0, "D2").alignment, QStringLiteral("center"));
        QCOMPARE(book.cell(0, "C3").value, QVariant(0.0));
        QCOMPARE(book.cell(0, "D3").value, QVariant(0.0));
        QCOMPARE(book.cell(0, "C4").value, QVariant(-5.0));
        // A driver called "ID", the same text as a header, must stay an ordinary value.
        QCOMPARE(book.cell(0, "B4").value, QVariant(QStringLiteral("ID")));
        QCOMPARE(book.cell(0, "E4").value, QVariant(QStringLiteral("line1\nline2")));
        // Angle brackets and ampersand have to be escaped in the sheet's XML and come back
        // unchanged.
        QCOMPARE(book.cell(0, "B5").value, QVariant(QStringLiteral("<Ann & Bo>")));
        // Text is never a formula.
        QCOMPARE(book.cell(0, "E5").value, QVariant(QStringLiteral("=SUM(A1:A2)")));
        // Five columns by five rows, header included; a stray or missing cell changes the count.
        QCOMPARE(book.references(0).size(), 5 * 5);
    }

    void xlsxSheetsAndText()
    {
        auto drivers = SampleTable::create(SampleTable::rows());
        // Two data rows without the first column: with its header this table fills three rows,
        // which puts the text written below it in A4.
        auto hiddenId = SampleTable::create(SampleTable::rows().mid(0, 2), false);

        XlsxTableWriter writer;
        writer.writeTable(QStringLiteral("Drivers"), drivers.get());
        writer.writeText(QStringLiteral("Total: 4 drivers"));
        // An empty text takes up no row. The table fills rows 1 to 5, so the texts around this
        // call land in A6 and A7.
        writer.writeText(QString());
        writer.writeText(QStringLiteral("Printed by dispatch"));
        writer.writeTable(QStringLiteral("Unit: truck [7]"), drivers.get()); // characters Excel refuses
        writer.writeTable(QStringLiteral("Without ID"), hiddenId.get());
        writer.writeText(QStringLiteral("Below"));
        const QByteArray bytes = writer.toByteArray();
        // Asking for the bytes again must give the same workbook, and a writeText() after that
        // must do no harm.
        QCOMPARE(writer.toByteArray(), bytes);
        writer.writeText(QStringLiteral("too late"));

        const XlsxReader book(bytes);
        QVERIFY(book.isValid());
        // The colon and both brackets each become an underscore, and the other characters stay.
        QCOMPARE(book.sheetNames(), (QStringList{"Drivers", "Unit_ truck _7_", "Without ID"}));
        QCOMPARE(book.cell(0, "A6").value, QVariant(QStringLiteral("Total: 4 drivers")));
        QCOMPARE(book.cell(0, "A7").value, QVariant(QStringLiteral("Printed by dispatch")));
        QCOMPARE(book.references(0).size(), 5 * 5 + 2);
        QCOMPARE(book.cell(1, "A1").value, QVariant(QStringLiteral("ID")));
        QCOMPARE(book.references(1).size(), 5 * 5);

        // With the ID column left out, the next one moves up to column A instead of leaving a gap.
        QCOMPARE(book.cell(2, "A1").value, QVariant(QStringLiteral("Driver Name")));
        QCOMPARE(book.cell(2, "A2").value, QVariant(QStringLiteral("Smith, John")));
        QCOMPARE(book.cell(2, "A4").value, QVariant(QStringLiteral("Below")));

        // A writer that was given nothing must still produce a workbook that can be opened.
        XlsxTableWriter empty;
        QVERIFY(XlsxReader(empty.toByteArray()).isValid());
    }

    void parseCsv_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<QStringList>>("rows");

        QTest::newRow("empty") << "" << QList<QStringList>{};
        // A field that starts with $ may hold thousands commas: the comma in $1,234.56 belongs to
        // the amount, and the one after the decimals ends the field.
        QTest::newRow("quotes and amount")
            << "a,\"b,\"\"c\"\"\",$1,234.56,d" << QList<QStringList>{{"a", "b,\"c\"", "$1,234.56", "d"}};
        QTest::newRow("amount without point") << "$12,5" << QList<QStringList>{{"$12,5"}};
        // Once the decimal point has been read, a comma separates fields again, so $1.5,2 is two
        // fields; in the row above, without a point, $12,5 stays one.
        QTest::newRow("amount after point") << "$1.5,2" << QList<QStringList>{{"$1.5", "2"}};
        QTest::newRow("amount then text") << "$12 each,x" << QList<QStringList>{{"$12 each", "x"}};
        // The dollar sign has its special meaning only at the start of a field.
        QTest::newRow("dollar inside a field") << "US$5,x" << QList<QStringList>{{"US$5", "x"}};
        // The line break at the very end closes the last row and does not add an empty one,
        // whereas a blank line in the middle gives a row with one empty field.
        QTest::newRow("CRLF and LF") << "a,b\r\nc\nd,e\r\n" << QList<QStringList>{{"a", "b"}, {"c"}, {"d", "e"}};
        QTest::newRow("blank line") << "a\n\nb" << QList<QStringList>{{"a"}, {""}, {"b"}};
        QTest::newRow("blanks kept") << " a , b " << QList<QStringList>{{" a ", " b "}};
        QTest::newRow("line break in quotes") << "\"x\ny\",z" << QList<QStringList>{{"x\ny", "z"}};
        // A quote opens a quoted field only at its start; further in it is an ordinary character.
        QTest::newRow("quote inside a field") << "ab\"c,d" << QList<QStringList>{{"ab\"c", "d"}};
        // A comma before the line break means one more field, which is empty.
        QTest::newRow("trailing comma") << "a,\n" << QList<QStringList>{{"a", ""}};
    }

    void parseCsv()
    {
        QFETCH(QString, text);
        QFETCH(QList<QStringList>, rows);
        QCOMPARE(::parseCsv(text), rows);
    }
};

QTEST_MAIN(TestFiles)
#include "tst_files.moc"
