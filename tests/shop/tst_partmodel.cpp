// The part editor against the stand-in (load, save bodies, counters, cross
// references, barcode and printing rules) and the part label: the Code 128 text,
// the page set-up, the wrapping and the label as drawn, whose bars are read back
// with the standard's bar patterns (and by zbarimg where it is installed).
#include "editmodelwaits.h"
#include "../network/networkfixture.h"
#include "core/datetime/datehelper.h"
#include "core/settings/configurationmanager.h"
#include "gui/models/shop/partlabelprinter.h"
#include "gui/models/shop/partmodel.h"
#include "gui/models/tables/httptablelistmodel.h"
#include "gui/tools/catalogues/editfactory.h"
#include "temporaryhome.h"
#include "testwaits.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <memory>

namespace {

// The bar and space widths of the 107 symbol values (ISO/IEC 15417); Stop has seven.
const char *const kPatterns[] = {
    "212222", "222122", "222221", "121223", "121322", "131222", "122213", "122312", "132212", "221213",
    "221312", "231212", "112232", "122132", "122231", "113222", "123122", "123221", "223211", "221132",
    "221231", "213212", "223112", "312131", "311222", "321122", "321221", "312212", "322112", "322211",
    "212123", "212321", "232121", "111323", "131123", "131321", "112313", "132113", "132311", "211313",
    "231113", "231311", "112133", "112331", "132131", "113123", "113321", "133121", "313121", "211331",
    "231131", "213113", "213311", "213131", "311123", "311321", "331121", "312113", "312311", "332111",
    "314111", "221411", "431111", "111224", "111422", "121124", "121421", "141122", "141221", "112214",
    "112412", "122114", "122411", "142112", "142211", "241211", "221114", "413111", "241112", "134111",
    "111242", "121142", "121241", "114212", "124112", "124211", "411212", "421112", "421211", "212141",
    "214121", "412121", "111143", "111341", "131141", "114113", "114311", "411113", "411311", "113141",
    "114131", "311141", "411131", "211412", "211214", "211232", "2331112",
};

// The symbol values of the bars in one pixel row: runs of dark and light pixels
// measured in modules (a symbol is 11 modules), matched against the patterns.
QList<int> decodeRow(const QImage &image, int y, int x0, int x1)
{
    // Works like a scanner: the row becomes run widths from the first dark pixel on, which are
    // then cut into groups of six, or seven for Stop. The text "AB" has Start, two data symbols,
    // check and Stop, so it must give 4 * 6 + 7 = 31 runs. A row without dark pixels gives an
    // empty list.
    QList<int> runs;
    bool dark = false;
    int length = 0;
    for (int x = x0; x < x1; ++x) {
        const bool pixelDark = qGray(image.pixel(x, y)) < 128;
        if (runs.isEmpty() && length == 0 && !pixelDark)
            continue; // quiet zone
        // While length is 0 the first dark pixel opens the first run, although dark still says
        // false. Without that test a run of length 0 would be stored first and shift every group
        // by one.
        if (pixelDark == dark || length == 0) {
            dark = pixelDark;
            ++length;
            continue;
        }
        runs.append(length);
        dark = pixelDark;
        length = 1;
    }
    // Light pixels after the last bar are the right quiet zone. Stored as a run they would leave
    // eight runs for Stop instead of seven.
    if (dark && length > 0)
        runs.append(length);
    QList<int> values;
    for (qsizetype i = 0; i + 6 <= runs.size();) {
        // The symbols before Stop take six runs each, so exactly seven runs are left just when
        // Stop is next.
        const bool stop = runs.size() - i == 7;
        const int count = stop ? 7 : 6;
        double total = 0;
        for (int k = 0; k < count; ++k)
            total += runs.at(i + k);
        // The module is measured afresh for each symbol, so rounding in the drawn widths does not
        // add up along the row. Stop is 13 modules wide. Six runs of 44 pixels in all give a
        // module of 4, and a run of 9 pixels is then 2.25 modules, rounded to 2.
        const double module = total / (stop ? 13 : 11);
        QByteArray widths;
        for (int k = 0; k < count; ++k)
            widths.append(char('0' + qBound(1, qRound(runs.at(i + k) / module), 4)));
        // Widths that match no pattern stay in the list as -1, so a misread symbol shows up at its
        // own place in the comparison.
        int found = -1;
        for (int v = 0; v < 107; ++v) {
            if (widths == kPatterns[v])
                found = v;
        }
        values.append(found);
        i += count;
    }
    return values;
}

// The symbol values of a Code 128 text: Start B, data, check, Stop.
QList<int> expectedValues(const QString &symbol)
{
    // Values up to 94 are the character less 32, higher ones the character less 105: 'A' is 65 -
    // 32 = 33, and U+00CF is 207 - 105 = 102. Value 94 is character 126 and value 95 is character
    // 200, so no valid symbol text has characters between them.
    QList<int> values;
    for (const QChar c : symbol)
        values.append(c.unicode() >= 0xC8 ? c.unicode() - 105 : c.unicode() - 32);
    return values;
}

// Paints a label on an image instead of a printer, so that its pixels can be read back. A label of
// 51 by 102 mm becomes 1205 by 2409 pixels. The text returned by paint() goes to failure when the
// caller passes a pointer.
QImage labelImage(const PartLabelPrinter &printer, const QString &barcode, const QString &name,
                  const QString &number, const QString &description, QString *failure = nullptr)
{
    // 600 dpi: about 23.6 pixels a millimetre.
    const double pxPerMm = 600 / 25.4;
    QImage image(qRound(printer.widthMm() * pxPerMm), qRound(printer.heightMm() * pxPerMm), QImage::Format_RGB32);
    // The resolution has to be set before painting, because point sizes are turned into pixels by
    // the device's own dots per metre. At 600 dpi a font of 8 points is about 67 pixels high.
    image.setDotsPerMeterX(qRound(pxPerMm * 1000));
    image.setDotsPerMeterY(qRound(pxPerMm * 1000));
    // A new QImage has undefined pixels, so without the fill the searches for dark pixels would
    // read noise.
    image.fill(Qt::white);
    const QString answer = printer.paint(&image, barcode, name, number, description);
    if (failure)
        *failure = answer;
    return image;
}

// The first and last rows that hold a dark pixel between rows from and to.
QPair<int, int> darkRows(const QImage &image, int from, int to)
{
    // The range is half open and is cut at the image height. Rows without a dark pixel give -1 for
    // both, which fails the lower bounds the callers check.
    int first = -1, last = -1;
    for (int y = from; y < to && y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qGray(image.pixel(x, y)) < 128) {
                if (first < 0)
                    first = y;
                last = y;
                break;
            }
        }
    }
    return {first, last};
}

} // namespace

class TestPartModel : public QObject
{
    Q_OBJECT

    std::unique_ptr<TemporaryHome> home;
    // Members are destroyed in reverse order, so the session, which is built on the server, goes
    // before it. Keep this order of declaration.
    std::unique_ptr<StandInServer> server;
    std::unique_ptr<ClientSession> session;
    // Headers of an administrator for direct calls to the server, past the client under test.
    QList<StandInServer::Header> admin;

    qint64 partId(const QString &number) const
    {
        // The ids are looked up by part number, so the tests do not depend on how the server
        // numbers its records. A number that is not in the list gives 0.
        const QJsonArray items = server->call("GET", "parts/list?fields=id,partNumber&limit=0", {}, admin)
                                     .object()["items"].toArray();
        for (const QJsonValue &item : items) {
            if (item["partNumber"].toString() == number)
                return item["id"].toInteger();
        }
        return 0;
    }
    QJsonObject lastBody(const QString &path, const QByteArray &method) const
    {
        // The most recent request counts. Without any request the body is an empty object, so that
        // a comparison fails in the test instead of last() being called on an empty array.
        const QJsonArray entries = server->journal(path, method);
        return entries.isEmpty() ? QJsonObject() : StandInServer::bodyOf(entries.last());
    }

private slots:
    // Qt Test runs the slots in this order. A slot ending in _data supplies the rows of the test
    // it is named after, and init() and cleanup() run around every row, not just around every
    // test.
    void initTestCase();
    void init();
    void cleanup();
    void code128Text_data();
    void code128Text();
    void pageSetUp_data();
    void pageSetUp();
    void wrapText_data();
    void wrapText();
    void labelDrawing_data();
    void labelDrawing();
    void labelRefusals_data();
    void labelRefusals();
    void labelDecodedByZbar();
    void fromTheCatalogue();
    void loadReadsThePartAndItsStock();
    void loadOfAMissingPart();
    void saveBodies_data();
    void saveBodies();
    void newPartTakesItsIdAndBindsTables();
    void crossReferences();
    void barcodeAndPrintRules();
    void printsToThePrinter();
};

// A failure here stops the whole run, as no test could work without the server. The barcode font
// is registered before any label is drawn; addApplicationFont() answers -1 when it cannot load the
// file.
void TestPartModel::initTestCase()
{
    home = std::make_unique<TemporaryHome>();
    QVERIFY(QFontDatabase::addApplicationFont(":/res/fonts/code128.ttf") >= 0);
    server = std::make_unique<StandInServer>();
    QVERIFY2(server->isRunning(), qPrintable(server->errorString()));
    prepareClientFor(*server);
    admin = StandInServer::sessionHeaders(server->signIn(QLatin1String(StandInServer::kAdministrator),
                                                         server->demoPassword(), StandInServer::kFreightTenant));
}

void TestPartModel::init()
{
    // The old session is destroyed first. Assigning a new one directly would build it while the
    // old one is still alive.
    session.reset();
    session = std::make_unique<ClientSession>(*server);
    QVERIFY(session->signIn(*server));
    // Cleared after the sign-in, so that the journal starts with the requests of the test itself,
    // and no scripted answer is left from the test before.
    server->clearJournal();
    server->clearScripts();
}

// A failed check returns from the test at once, so the process-wide clock and printer lookup are
// taken back here, where it happens after failed tests too.
void TestPartModel::cleanup()
{
    DateHelper::setClock({});
    PartLabelPrinter::setPrinterLookup({});
}

// The check value is 104 plus each data value times its position, modulo 103. For "A" that is 104
// + 33 = 137, so 34, written as 'B'. For "AB" it is 104 + 33 + 2 * 34 = 205, so 102, written as
// U+00CF. The empty text leaves 104, so 1, written as '!'.
void TestPartModel::code128Text_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("symbol");
    QTest::newRow("one letter") << "A" << QString::fromUtf16(u"\u00D1AB\u00D3");
    QTest::newRow("check value 102 sits above the printable range") << "AB" << QString::fromUtf16(u"\u00D1AB\u00CF\u00D3");
    QTest::newRow("empty text, check value 1") << "" << QString::fromUtf16(u"\u00D1!\u00D3");
    // 104 + 1*53 + 2*13 = 183, value 80.
    QTest::newRow("generated form") << "U-" << QString::fromUtf16(u"\u00D1U-p\u00D3");
}

void TestPartModel::code128Text()
{
    QFETCH(QString, text);
    QFETCH(QString, symbol);
    QCOMPARE(PartLabelPrinter::code128Text(text), symbol);
}

// The settings are texts in inches and the label wants whole millimetres: 2 * 25.4 = 50.8 becomes
// 51, and 2.5 * 25.4 = 63.5 becomes 64. Unusable and huge sizes become 0, while a negative one
// keeps its sign.
void TestPartModel::pageSetUp_data()
{
    QTest::addColumn<QString>("width");
    QTest::addColumn<QString>("height");
    QTest::addColumn<int>("widthMm");
    QTest::addColumn<int>("heightMm");
    QTest::newRow("defaults") << "2.00" << "4.00" << 51 << 102;
    QTest::newRow("63.5 goes up") << "2.5" << "1" << 64 << 25;
    QTest::newRow("not a number") << "abc" << "4.00" << 0 << 102;
    QTest::newRow("negative") << "-2" << "4.00" << -51 << 102;
    QTest::newRow("beyond any label") << "1e9" << "4.00" << 0 << 102;
    QTest::newRow("infinite") << "inf" << "4.00" << 0 << 102;
}

void TestPartModel::pageSetUp()
{
    QFETCH(QString, width);
    QFETCH(QString, height);
    QFETCH(int, widthMm);
    QFETCH(int, heightMm);
    ConfigurationManager::instance().setServerValue(ConfigurationManager::BarcodePrinter, "Labels");
    ConfigurationManager::instance().setServerValue(ConfigurationManager::BarcodePaperWidth, width);
    ConfigurationManager::instance().setServerValue(ConfigurationManager::BarcodePaperHeight, height);
    // Pretends that a printer called "Labels" is installed, so the test needs no real one. The
    // settings and this lookup are in place before the model is built.
    PartLabelPrinter::setPrinterLookup([](const QString &name) { return name == "Labels"; });
    PartModel model;
    const PartLabelPrinter &label = model.labelPrinter();
    QCOMPARE(label.widthMm(), widthMm);
    QCOMPARE(label.heightMm(), heightMm);
    // Both sides must be above 0, so 0 and -51 equally hide the print button.
    const bool printable = widthMm > 0 && heightMm > 0;
    QCOMPARE(label.canPrint(), printable);
    QCOMPARE(model.printVisible(), printable);
    if (printable) {
        const QPrinter *printer = label.printer();
        QCOMPARE(printer->colorMode(), QPrinter::GrayScale);
        QCOMPARE(printer->resolution() > 96, true);
        // The page is compared in rounded millimetres, since page sizes may be converted between
        // units and come back with a fraction.
        const QSizeF size = printer->pageLayout().pageSize().size(QPageSize::Millimeter);
        QCOMPARE(qRound(size.width()), widthMm);
        QCOMPARE(qRound(size.height()), heightMm);
        QCOMPARE(printer->pageLayout().margins(QPageLayout::Millimeter), QMarginsF(0, 0, 0, 0));
    }
    // No printer of that name: no printing.
    PartLabelPrinter other("Office", 2, 4);
    QVERIFY(!other.canPrint());
    // The settings object outlives the model, so the printer name is taken out again for the tests
    // that follow.
    ConfigurationManager::instance().setServerValue(ConfigurationManager::BarcodePrinter, QString());
}

// With room for 4 characters "ABCD" is already too wide, because the test width lies just under 4
// characters. The line is cut to "ABC" and D starts the next one. "GHIJ" still stays whole, as J
// ends the text.
void TestPartModel::wrapText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("maxChars"); // the width in average characters of a fixed-pitch font
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("fits") << "ABCD" << 10 << QStringList{"ABCD"};
    QTest::newRow("empty text gives one empty line") << "" << 10 << QStringList{""};
    // The line that ends the text is not measured after its last character.
    QTest::newRow("split where the width is reached") << "ABCDEFGHIJ" << 4 << QStringList{"ABC", "DEF", "GHIJ"};
    QTest::newRow("first characters already too wide: the rest is lost") << "ABCDEFGH" << 1 << QStringList{"A"};
}

void TestPartModel::wrapText()
{
    QFETCH(QString, text);
    QFETCH(int, maxChars);
    QFETCH(QStringList, lines);
    // In a fixed-pitch font all letters are equally wide, so the width of M can stand for any of
    // them.
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    const QFontMetricsF metrics(font);
    // Half a pixel less puts a line of exactly maxChars characters clearly over the limit, so the
    // result does not hang on a comparison of equal fractions.
    const double width = metrics.horizontalAdvance(QString(maxChars, u'M')) - 0.5;
    // The entry already in the list must survive: wrapText() appends its lines and does not clear
    // the list.
    QStringList result{"before"};
    PartLabelPrinter::wrapText(result, text, metrics, width);
    QCOMPARE(result, QStringList{"before"} + lines);
    // A width under one character ends too (each character on a line of its own).
    QStringList narrow;
    PartLabelPrinter::wrapText(narrow, "ABCDEF", metrics, 0.1);
    // Just the number of lines is bounded here, with one line a character and one to spare; their
    // text is left open.
    QVERIFY(narrow.size() <= 7);
}

// The widths are in inches. 2.0 gives a label of 51 mm, narrower than the 54 mm limit of the
// column, and 2.5 gives 64 mm, where the limit applies. The 24 letters need 26 * 11 + 13 = 299
// modules, so in 1205 pixels a module can be 4 pixels at most.
void TestPartModel::labelDrawing_data()
{
    QTest::addColumn<double>("width");
    QTest::addColumn<QString>("barcode");
    QTest::newRow("generated barcode") << 2.0 << "U-20261218113045";
    QTest::newRow("check value of 95 or more") << 2.0 << "AB";
    QTest::newRow("wide label: column of 54 mm") << 2.5 << "P-7731";
    QTest::newRow("long barcode shrinks the font") << 2.0 << "ABCDEFGHIJKLMNOPQRSTUVWX";
}

// Works out from the text height where the parts of the label must lie, then samples the image
// there. The bars are decoded from one row and their height is followed along one column.
void TestPartModel::labelDrawing()
{
    QFETCH(double, width);
    QFETCH(QString, barcode);
    PartLabelPrinter printer("Labels", width, 4);
    QString failure;
    const QImage image = labelImage(printer, barcode, "OIL FILTER", "LF9009", "Lube filter", &failure);
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    const QString shot = QDir(QCoreApplication::applicationDirPath()).filePath(
        QString("label-%1.png").arg(QTest::currentDataTag()).replace(' ', '-'));
    // Saved before the checks, so that the picture is there to look at when one of them fails. A
    // failed save is not an error of the test.
    image.save(shot);

    const double mm = 600 / 25.4;
    // The font is bound to the image, so its height comes out in pixels at 600 dpi and not at the
    // screen's resolution. The positions below all rest on this line height.
    const QFont text(QFont("PT Sans", 8), const_cast<QImage *>(&image));
    const double line = QFontMetricsF(text, const_cast<QImage *>(&image)).height();
    // The name starts 4 mm from the top.
    const auto [nameTop, nameBottom] = darkRows(image, 0, qRound(4 * mm + line));
    // A missing name gives -1 and fails here. The top margin is 94 pixels, with one pixel allowed
    // for rounding and smoothed edges.
    QVERIFY(nameTop >= qRound(4 * mm) - 1);
    QVERIFY(nameTop < qRound(4 * mm + line));
    // The bars fill the 20 mm band below the two text lines.
    const int bandTop = qRound(4 * mm + 2 * line);
    const int bandBottom = qRound(4 * mm + 2 * line + 20 * mm);
    // Half way down the 20 mm band the row is well away from the text above and below.
    const int middle = (bandTop + bandBottom) / 2;
    // 51 mm are 1205 pixels; a label of 64 mm is cut to 54 mm, which is 1276 pixels.
    const int column = qRound(qMin(printer.widthMm(), 54) * mm);
    const QList<int> decoded = decodeRow(image, middle, 0, column);
    // Start, check and Stop are compared too: "AB" must read as 104, 33, 34, 102, 106.
    QCOMPARE(decoded, expectedValues(PartLabelPrinter::code128Text(barcode)));
    // Centred in the column.
    int left = -1, right = -1;
    // Searched over the full width and not just the column, so that a bar drawn beyond the column
    // is noticed. The decoded bars above ensure that there is a dark pixel, so left is not -1.
    for (int x = 0; x < image.width(); ++x) {
        if (qGray(image.pixel(x, middle)) < 128) {
            if (left < 0)
                left = x;
            right = x;
        }
    }
    QVERIFY(right < column);
    // Compares the left margin with the right one inside the column. They may differ by 1 mm,
    // about 24 pixels.
    QVERIFY2(qAbs(left - (column - 1 - right)) <= mm, qPrintable(QString("%1 %2 %3").arg(left).arg(right).arg(column)));
    // The bars reach from the band's top to its bottom.
    int top = middle, bottom = middle;
    // Follows the first bar of Start up and down from the middle row until a light pixel or the
    // edge of the image.
    while (top > 0 && qGray(image.pixel(left, top - 1)) < 128)
        --top;
    while (bottom + 1 < image.height() && qGray(image.pixel(left, bottom + 1)) < 128)
        ++bottom;
    // The bars may miss the top of the band by 3 mm, about 71 pixels, and must be at least 15 mm
    // high, about 354 pixels.
    QVERIFY2(qAbs(top - bandTop) <= 0.15 * 20 * mm, qPrintable(QString("%1 %2").arg(top).arg(bandTop)));
    QVERIFY2(bottom - top >= 0.75 * 20 * mm, qPrintable(QString("%1 %2").arg(top).arg(bottom)));
    QVERIFY(bottom <= bandBottom + 1);
    // The barcode in clear and the description below the band.
    const auto [clearTop, clearBottom] = darkRows(image, bandBottom + 1, image.height());
    // The search starts below the band, so this fails just when nothing is drawn there and the
    // answer is -1.
    QVERIFY(clearTop > bandBottom);
    QVERIFY(clearTop < bandBottom + line);
}

// The two rows fail for different reasons. The accented letter is not in code set B, while 500
// times 'A' is, but needs 502 * 11 + 13 = 5535 modules, far more than the 1205 pixels of a 51 mm
// label at 600 dpi.
void TestPartModel::labelRefusals_data()
{
    QTest::addColumn<QString>("barcode");
    QTest::addColumn<QString>("message");
    QTest::newRow("accented letter") << QString::fromUtf16(u"CAF\u00C9") << "letters, digits";
    QTest::newRow("500 characters") << QString(500, u'A') << "too long";
}

void TestPartModel::labelRefusals()
{
    QFETCH(QString, barcode);
    QFETCH(QString, message);
    QTemporaryDir folder;
    // Any printer name is accepted, so the refusal can come from the barcode alone.
    PartLabelPrinter::setPrinterLookup([](const QString &) { return true; });
    PartLabelPrinter printer("Labels", 2, 4);
    const QString pdf = folder.filePath("label.pdf");
    // With an output file name QPrinter writes a PDF, so nothing reaches a real printer.
    printer.printer()->setOutputFileName(pdf);
    const QString failure = printer.print(barcode, "NAME", "NUMBER", "TEXT");
    QVERIFY2(failure.contains(message), qPrintable(failure));
    // A barcode outside the code set must leave no output: either no file or an empty one.
    if (!PartLabelPrinter::isCodeSetB(barcode))
        QVERIFY(!QFileInfo(pdf).exists() || QFileInfo(pdf).size() == 0);
}

void TestPartModel::labelDecodedByZbar()
{
    // Here an independent reader judges the label, where labelDrawing() relies on the pattern
    // table above.
    const QString zbar = QStandardPaths::findExecutable("zbarimg");
    if (zbar.isEmpty())
        QSKIP("zbarimg is not installed (zbar-tools)");
    QTemporaryDir folder;
    for (const QString &barcode : {QString("U-20261218113045"), QString("AB")}) {
        PartLabelPrinter printer("Labels", 2, 4);
        const QString file = folder.filePath("label.png");
        QVERIFY(labelImage(printer, barcode, "N", "P", "D").save(file));
        QProcess process;
        // All kinds of barcode are switched off and Code 128 alone is switched on again, so a
        // reading as another kind cannot pass. With --raw the output is the bare text and a line
        // break, which trimmed() removes.
        process.start(zbar, {"--quiet", "--raw", "-Sdisable", "-Scode128.enable", file});
        QVERIFY(process.waitForFinished(20000));
        QCOMPARE(QString::fromUtf8(process.readAllStandardOutput()).trimmed(), barcode);
    }
}

void TestPartModel::fromTheCatalogue()
{
    QObject owner;
    EditModel *model = EditFactory::model("parts", &owner);
    // qobject_cast gives null for any other class, so this check is what makes the static_cast
    // below valid.
    QVERIFY(qobject_cast<PartModel *>(model));
    QCOMPARE(model->viewSource(), QString("qrc:///qml/pages/edit/PartPage.qml"));
    QCOMPARE(model->tableName(), QString("parts"));
    auto *part = static_cast<PartModel *>(model);
    auto *crossReferences = qobject_cast<HttpTableListModel *>(part->crossReferencePartModel());
    QCOMPARE(crossReferences->rowIdName(), QString("partId"));
    QCOMPARE(crossReferences->limitCount(), 25);
    QCOMPARE(part->itemsModel()->tableName(), QString("warehouse_parts"));
    QCOMPARE(part->notesModel()->tableName(), QString("part_comments"));
    QVERIFY(part->categoryModel()->rowCount() > 10);
}

void TestPartModel::loadReadsThePartAndItsStock()
{
    PartModel model;
    const QString id = QString::number(partId("B-1212"));
    QVERIFY(loadAndSettle(model, id));
    QCOMPARE(model.errorText(), QString());
    QCOMPARE(model.name(), QString("HEX BOLT M12"));
    QCOMPARE(model.make(), QString("BOSCH"));
    QCOMPARE(model.category(), QString("1.1.2."));
    QCOMPARE(model.warranty(), QString("12"));
    QCOMPARE(model.quantity(), 14.0);
    QCOMPARE(model.qbEnabled(), int(EditModel::QBAll));
    // The first request on the record is the load under test. The query is compared as a list of
    // pairs, so the order of the parameters counts as well.
    const QJsonArray loads = server->journal("parts/" + id, "GET");
    QVERIFY(!loads.isEmpty());
    const auto query = StandInServer::queryOf(loads.first());
    QCOMPARE(query, (QList<QPair<QString, QString>>{{"relations", R"({"warehouseParts":true})"},
                                                     {"mergeRelations", "true"}}));
    // The counters of every tab.
    QTRY_COMPARE_WITH_TIMEOUT(model.itemsModel()->totalCount(), 2, 5000);
    // Once the first total has arrived, the others are compared without waiting.
    QCOMPARE(model.logModel()->totalCount(), 3);
    QCOMPARE(model.crossReferencePartModel()->totalCount(), 0);
    // The child tables read the part's collections.
    auto *items = qobject_cast<HttpTableListModel *>(model.itemsModel());
    // The path begins with warehouses, but the id in it is the part's.
    QCOMPARE(items->path(), "warehouses/" + id + "/parts");
    // The spy is set up before select(), so that the reset cannot be missed.
    QSignalSpy reset(items, &QAbstractItemModel::modelReset);
    items->select();
    QVERIFY(reset.wait(5000));
    QCOMPARE(items->rowCount(), 2);
    // The first request for counters belongs to the load and the second follows the table's
    // reload, asking for the items tab alone.
    QTRY_COMPARE_WITH_TIMEOUT(server->journal("parts/" + id + "/counters", "GET").size(), 2, 5000);
    QCOMPARE(StandInServer::queryOf(server->journal("parts/" + id + "/counters", "GET").last()),
             (QList<QPair<QString, QString>>{{"tabs", "items"}}));
}

void TestPartModel::loadOfAMissingPart()
{
    PartModel model;
    model.setName("KEPT");
    // A successful answer with an empty record is how a missing part looks. loadAndSettle() still
    // returns true, since it waits for the end of the load and not for its success.
    server->script("GET", "parts/77", {QJsonObject{{"body", QJsonObject()}}});
    QVERIFY(loadAndSettle(model, "77"));
    QCOMPARE(model.errorText(), QString("Not found!"));
    QCOMPARE(model.name(), QString("KEPT"));
}

// The whole text has to be a number: "12a" is sent as 0, not as 12.
void TestPartModel::saveBodies_data()
{
    QTest::addColumn<QString>("warranty");
    QTest::addColumn<int>("sent");
    QTest::newRow("whole number") << "12" << 12;
    QTest::newRow("empty") << "" << 0;
    QTest::newRow("not a number") << "12a" << 0;
}

void TestPartModel::saveBodies()
{
    QFETCH(QString, warranty);
    QFETCH(int, sent);
    PartModel model;
    const QString id = QString::number(partId("MA-4707"));
    QVERIFY(loadAndSettle(model, id));
    model.setWarranty(warranty);
    // A quantity is set on purpose, to show that it neither goes into the body nor changes the
    // stock.
    model.setQuantity(99);
    model.setDescription("Brake shoe kit");
    bool success = false;
    QVERIFY(saveAndWait(model, &success));
    QVERIFY2(success, qPrintable(model.errorText()));
    const QJsonObject body = lastBody("parts/" + id, "PUT");
    // QJsonObject sorts its keys, so the list is alphabetical. Comparing all of it makes any extra
    // field fail, such as quantity or id.
    QCOMPARE(body.keys(), (QStringList{"barcode", "category", "description", "make", "name", "partNumber", "vin",
                                       "warranty"}));
    QCOMPARE(body.value("warranty"), QJsonValue(sent));
    QCOMPARE(body.value("category").toString(), QString("5.1.1."));
    // The stock stays the ledger's.
    QVERIFY(loadAndSettle(model, id));
    QCOMPARE(model.quantity(), 0.0);
}

void TestPartModel::newPartTakesItsIdAndBindsTables()
{
    PartModel model;
    // An empty id opens the editor on a new part.
    QVERIFY(loadAndSettle(model, QString()));
    model.setName("AIR FILTER");
    model.setMake("DONALDSON");
    model.setPartNumber("P181052");
    model.setCategory("2.2.2.");
    model.setWarranty("6");
    bool success = false;
    QVERIFY(saveAndWait(model, &success));
    QVERIFY2(success, qPrintable(model.errorText()));
    QVERIFY(!model.isNew());
    const QJsonObject body = lastBody("parts", "POST");
    QVERIFY(!body.contains("id"));
    QVERIFY(!body.contains("quantity"));
    QCOMPARE(body.value("partNumber").toString(), QString("P181052"));
    // The cross reference table can have its path just after the save, when the server has given
    // the part an id.
    QCOMPARE(qobject_cast<HttpTableListModel *>(model.crossReferencePartModel())->path(),
             "parts/" + model.itemId() + "/cross-reference-parts");
    QCOMPARE(model.qbEnabled(), int(EditModel::QBAll));
    // The server is shared by all tests, so the new part is removed again.
    QCOMPARE(server->call("DELETE", "parts/" + model.itemId(), {}, admin).status, 200);
}

void TestPartModel::crossReferences()
{
    PartModel model;
    const QString id = QString::number(partId("LF9009"));
    const QString pump = QString::number(partId("23538705"));
    QVERIFY(loadAndSettle(model, id));
    QSignalSpy listChanged(&model, &EditModel::listDataChanged);
    QSignalSpy refsChanged(&model, &PartModel::crossRefPartsChanged);
    model.addCrossReferencePart(pump);
    QVERIFY(refsChanged.wait(5000));
    // The list begins with the part's own id, followed by the linked ones.
    QCOMPARE(model.crossRefParts(), (QStringList{id, pump}));
    QCOMPARE(listChanged.size(), 1);
    QCOMPARE(lastBody("parts/" + id + "/cross-reference-parts", "POST"),
             (QJsonObject{{"id", pump.toInt()}, {"partId", id.toInt()}}));
    QTRY_COMPARE_WITH_TIMEOUT(model.crossReferencePartModel()->totalCount(), 1, 5000);

    // A refused link reports the server's text and keeps the table.
    QSignalSpy errors(&model, &EditModel::error);
    // A part may not be linked to itself, which makes this an easy way to get a refusal.
    model.addCrossReferencePart(id);
    QVERIFY(errors.wait(5000));
    QVERIFY(errors.first().first().toString().contains("itself"));

    // Removing the link also leaves the shared part without references for later tests.
    model.deleteCrossReferencePart(pump);
    QVERIFY(refsChanged.wait(5000));
    QCOMPARE(model.crossRefParts(), QStringList{id});
    QCOMPARE(server->journal("parts/" + id + "/cross-reference-parts/" + pump, "DELETE").size(), 1);
}

void TestPartModel::barcodeAndPrintRules()
{
    PartModel model;
    // The fixed clock makes the barcode predictable. Its milliseconds must not show: "U-" and 14
    // digits make 16 characters. The expected text goes through the same helper, so the server's
    // time zone is accounted for.
    DateHelper::setClock([] { return QDateTime(QDate(2026, 12, 18), QTime(17, 30, 45, 900), QTimeZone::utc()); });
    const QString expected =
        "U-" + DateHelper::currentServerDateTime().toString("yyyyMMddHHmmss");
    QSignalSpy printChanged(&model, &PartModel::printBarcodeEnabledChanged);
    model.setName("PUMP");
    model.generateBarcode();
    QCOMPARE(model.barcode(), expected);
    QCOMPARE(model.barcode().size(), 16);
    // Within the same second the same barcode; generating does not enable printing.
    model.generateBarcode();
    QCOMPARE(model.barcode(), expected);
    QVERIFY(!model.printBarcodeEnabled());
    // The name and barcode are there but the part number is not, so the call must have no effect
    // and send no signal.
    model.enablePrint();
    QVERIFY(!model.printBarcodeEnabled());
    QCOMPARE(printChanged.size(), 0);
    model.setPartNumber("P-1");
    model.enablePrint();
    // The second call changes nothing and so must not signal again.
    model.enablePrint();
    QVERIFY(model.printBarcodeEnabled());
    QCOMPARE(printChanged.size(), 1);
}

void TestPartModel::printsToThePrinter()
{
    QTemporaryDir folder;
    ConfigurationManager::instance().setServerValue(ConfigurationManager::BarcodePrinter, "Labels");
    ConfigurationManager::instance().setServerValue(ConfigurationManager::BarcodePaperWidth, "2.00");
    ConfigurationManager::instance().setServerValue(ConfigurationManager::BarcodePaperHeight, "4.00");
    PartLabelPrinter::setPrinterLookup([](const QString &name) { return name == "Labels"; });
    PartModel model;
    QVERIFY(model.printVisible());
    model.setName("PUMP");
    model.setPartNumber("P-1");
    model.setBarcode("U-20261218113045");
    // Tab, double spaces and a run of 80 letters without a break give the text handling something
    // to do; the test asks just for a PDF that is not empty.
    model.setDescription(QString("  Oil\tpump  ") + QString(80, u'x'));
    QSignalSpy errors(&model, &EditModel::error);
    const QString pdf = folder.filePath("label.pdf");
    // The job goes to a file, so the printer "Labels" need not exist.
    model.labelPrinter().printer()->setOutputFileName(pdf);
    model.print();
    QCOMPARE(errors.size(), 0);
    QVERIFY(QFileInfo(pdf).size() > 0);

    // A job the system refuses names the printer.
    model.labelPrinter().printer()->setOutputFileName(folder.filePath("missing/folder/label.pdf"));
    model.print();
    // The folder does not exist, so the file cannot be opened and the job fails.
    QCOMPARE(errors.size(), 1);
    QVERIFY(errors.first().first().toString().contains("\"Labels\""));
    // A barcode outside code set B prints nothing and says why.
    model.setBarcode(QString::fromUtf16(u"U-\u00E9"));
    model.print();
    QCOMPARE(errors.size(), 2);
    ConfigurationManager::instance().setServerValue(ConfigurationManager::BarcodePrinter, QString());
}

QTEST_MAIN(TestPartModel)
#include "tst_partmodel.moc"
