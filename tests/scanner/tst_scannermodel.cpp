#include "fakescanbackend.h"
#include "temporaryhome.h"
#include "../network/networkfixture.h"

#include "core/app/systeminfo.h"
#include "core/datetime/datehelper.h"
#include "core/settings/configurationmanager.h"
#include "gui/models/pickers/comboboxlistmodel.h"
#include "gui/models/scanner/scannermodel.h"
#include "gui/tools/documents/fileconverter.h"
#include "testwaits.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QBuffer>
#include <QElapsedTimer>
#include <QHash>
#include <QImage>
#include <QJsonArray>
#include <QPdfDocument>
#include <QPointer>
#include <QSettings>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>
#include <QtWebEngineQuick/qtwebenginequickglobal.h>

namespace {

// Each shade becomes one evenly grey page of 40 by 60 pixels, so a page can be recognised later by
// its grey value alone. The model's display name joins maker and model, "Acme One", and the
// settings keys are built from that name.
FakeDevice scanner(const QString &id, const QString &model, QList<uchar> shades = {})
{
    FakeDevice device;
    device.entry = {id, QStringLiteral("Acme"), model};
    for (uchar shade : shades)
        device.pages.append(FakePage::filled(40, 60, ScanFrame::Gray, shade));
    return device;
}

QStringList texts(const ComboBoxListModel *model)
{
    QStringList result;
    for (int row = 0; row < model->rowCount(); ++row)
        result.append(model->data(model->index(row), ComboBoxListModel::TextRole).toString());
    return result;
}

// The shade of each page, in page order.
QList<int> shades(const ScannerModel &model)
{
    // The pages are evenly filled, so the corner pixel stands for the whole page. Naming BMP as
    // the format also makes the decoding fail if the stored original were in another format.
    QList<int> result;
    for (int row = 0; row < model.rowCount(); ++row) {
        QImage image;
        image.loadFromData(model.data(model.index(row), ScannerModel::OriginImageRole).toByteArray(), "BMP");
        result.append(qGray(image.pixel(0, 0)));
    }
    return result;
}

// The location is derived from the organization and application names, so this gives the right
// path only after main has set them.
QString iniPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) + QLatin1String("/configuration.ini");
}

// A model over a fake library, with the item model tester watching it.
struct Scanners
{
    // The state is filled before the model is built because the model starts looking for scanners
    // on its own, without a call from the test.
    explicit Scanners(QList<FakeDevice> devices, ScanStatus init = ScanStatus::Good)
        : state(std::make_shared<FakeScanState>())
    {
        state->devices = std::move(devices);
        state->initStatus = init;
        model = std::make_unique<ScannerModel>(std::make_unique<FakeScanBackend>(state));
        // The tester checks the model's row signals against its contents at every change and
        // reports a mismatch as a test failure, so tests that only scan or move rows cover those
        // rules too.
        tester = std::make_unique<QAbstractItemModelTester>(model.get(),
                                                            QAbstractItemModelTester::FailureReportingMode::QtTest);
    }

    // The present state is looked at first: a signal that has already passed does not come again,
    // and the wait would run out its five seconds. Afterwards the value is read again, since the
    // signal tells only that it changed.
    bool waitReady()
    {
        if (model->readyToScan())
            return true;
        QSignalSpy ready(model.get(), &ScannerModel::readyToScanChanged);
        return ready.wait(5000) && model->readyToScan();
    }

    // Scans and waits for the worker's finished, which puts the Scan button back.
    bool scan()
    {
        // The spy has to exist before scanPage, or the change that switches the button off could
        // be missed and the count would never reach two.
        QSignalSpy button(model.get(), &ScannerModel::scanButtonEnabledChanged);
        model->scanPage();
        // The first change is the button going off, the second its coming back. A scan that is
        // refused before it starts changes nothing, so this gives false after five seconds; a scan
        // that starts and then fails still gives true.
        while (button.count() < 2) {
            if (!button.wait(5000))
                return false;
        }
        return model->scanButtonEnabled();
    }

    // Members are destroyed in reverse order: the tester goes before the model it watches, and
    // this reference to the state goes last.
    std::shared_ptr<FakeScanState> state;
    std::unique_ptr<ScannerModel> model;
    std::unique_ptr<QAbstractItemModelTester> tester;
};

// The grey value at the middle of an encoded picture; -1 when it does not decode.
int shadeOf(const QByteArray &picture)
{
    QImage image;
    if (!image.loadFromData(picture))
        return -1;
    // The middle is worked out from the picture's own size, so it stays inside a page whose width
    // and height were swapped by a turn.
    return qGray(image.pixel(image.width() / 2, image.height() / 2));
}

// The page conversions of a submission as the file utilities do them, told apart
// by the shade of the page they were given: what kind of picture each came as,
// conversions that are to fail, and, while held, completions kept back until the
// test lets them go in an order of its own.
struct Conversions
{
    // The functions returned here hold a pointer to this object, so it must outlive the model that
    // uses them. The tests declare their Conversions ahead of the Scanners for that reason.
    ScannerModel::PdfSteps steps()
    {
        // Starting from the model's own steps leaves anything not replaced below as it is in the
        // client.
        ScannerModel::PdfSteps steps = ScannerModel::defaultPdfSteps();
        steps.convert = [this](const QByteArray &page, QPageSize::PageSizeId size, QObject *context,
                               std::function<void(QVariant)> done) {
            // The shade is the key for everything recorded about a page, which works only while
            // the pages of a submission have different shades. BMP and PNG lose nothing, so 0x80
            // comes back as exactly 128.
            const int shade = shadeOf(page);
            inputs.insert(shade, FileConverter::fileType(page));
            // A held completion may be let go long after the conversion ended. The guarded pointer
            // turns null when the context is destroyed, and the completion then does nothing
            // instead of calling into an object that is gone.
            QPointer<QObject> guard(context);
            FileConverter::convertToPdf(page, context, [this, shade, guard, done](const QVariant &pdf) {
                // The real conversion runs even for a page that is to fail; only its result is
                // swapped for an empty byte array, which the model takes as a failed page.
                const QVariant result = failing.contains(shade) ? QVariant(QByteArray()) : pdf;
                std::function<void()> complete = [guard, done, result] {
                    if (guard)
                        done(result);
                };
                // The flag is read when a conversion finishes, not when it starts, so it has to be
                // set before the submission to catch every page.
                if (hold)
                    held.insert(shade, complete);
                else
                    complete();
            }, size);
        };
        steps.merge = [this](const QList<QByteArray> &pages) {
            merges.fetchAndAddRelaxed(1);
            // The merge is the real one and padding comes after it: a document of 200,000 bytes
            // with a wished size of 15,728,640 gets 15,528,640 newlines. One that is already
            // larger is left as it is.
            QByteArray pdf = FileConverter::mergePdfs(pages);
            // Trailing white space after the end of the file keeps it a valid PDF.
            if (mergedSize > 0 && pdf.size() < mergedSize)
                pdf.append(QByteArray(mergedSize - pdf.size(), '\n'));
            return pdf;
        };
        return steps;
    }

    // Waits until exactly this many completions are held. The bound is long because the real
    // converter has to finish a page before its completion can be held.
    bool waitHeld(int count)
    {
        return TestWaits::waitFor([&] { return held.size() == count; }, 60000);
    }

    // Lets the held completions go, the page of each shade in turn.
    void release(const QList<int> &order)
    {
        // Taking the entry out before calling it means that a page can be completed once only. A
        // shade that is not held yields an empty function, and calling that throws, so wait for
        // the pages with waitHeld first.
        for (int shade : order)
            held.take(shade)();
    }

    // The picture format each page had when it reached the converter, by shade. It stays empty as
    // long as no conversion was started, which some tests use as proof that nothing happened.
    QHash<int, FileConverter::FileType> inputs;
    // Shades whose conversion is to come back empty.
    QSet<int> failing;
    bool hold = false;
    // Finished conversions not yet reported to the model, by shade.
    QHash<int, std::function<void()>> held;
    // Counts the merges tried, so that a test can show there was none. Being atomic, it also holds
    // if the model merges on another thread.
    QAtomicInt merges;
    // Least size in bytes of the merged document; 0 leaves it as it was merged.
    qsizetype mergedSize = 0;
};

// What read tells of each page of a PDF, in page order.
template<typename Result>
QList<Result> eachPdfPage(const QByteArray &pdf, const std::function<Result(QPdfDocument &, int)> &read)
{
    // The document reads from the buffer while its pages are rendered, so the buffer is declared
    // first and is destroyed after it.
    QBuffer buffer;
    buffer.setData(pdf);
    buffer.open(QIODevice::ReadOnly);
    QPdfDocument document;
    document.load(&buffer);
    QList<Result> result;
    // Bytes that do not load as a PDF have no pages and give an empty list, which the callers then
    // see as a wrong number of pages.
    for (int page = 0; page < document.pageCount(); ++page)
        result.append(read(document, page));
    return result;
}

// The pages of a PDF: the grey value at each page's middle, in page order.
QList<int> pdfShades(const QByteArray &pdf)
{
    // The result type is written out because it cannot be deduced from a lambda passed as a
    // std::function. The page is drawn at about the proportions of A4 and pixel 52, 74 is the
    // middle of 105 by 148. An evenly grey page gives the same value whichever way it is turned,
    // so this tells the order of pages.
    return eachPdfPage<int>(pdf, [](QPdfDocument &document, int page) {
        return qGray(document.render(page, QSize(105, 148)).pixel(52, 74));
    });
}

// The size of each page of a PDF, in points.
QList<QSizeF> pdfPageSizes(const QByteArray &pdf)
{
    return eachPdfPage<QSizeF>(pdf, [](QPdfDocument &document, int page) { return document.pagePointSize(page); });
}

// Whether two grey values are the same shade after printing (colour management and
// JPEG-free printing still move a value by a step or two).
bool sameShades(const QList<int> &actual, const QList<int> &expected)
{
    // Lists of different length are unequal, and leaving here also keeps the index below valid for
    // both.
    if (actual.size() != expected.size())
        return false;
    for (qsizetype i = 0; i < actual.size(); ++i) {
        // With a margin of 8 the shade 128 accepts 120 to 136. The uploaded pages are 48, 128 and
        // 208, so the margin cannot take one page for another.
        if (qAbs(actual.at(i) - expected.at(i)) > 8)
            return false;
    }
    return true;
}

QString multipartText(const QJsonObject &entry)
{
    // Latin-1 maps each byte to one character, so the binary PDF inside the form does not disturb
    // the search for header text around it.
    return QString::fromLatin1(QByteArray::fromBase64(entry.value("bodyBase64").toString().toLatin1()));
}

} // namespace

// Qt Test runs initTestCase once before all tests, wherever it is declared, and init and cleanup
// around each data row. A slot whose name ends in _data fills the rows for the test of the same
// name.
class TestScannerModel : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void fixedLists();
    void noScanners_data();
    void noScanners();
    void storedSettings_data();
    void storedSettings();
    void settingsWrittenOnClose();
    void switchingScanners();
    void feederScan();
    void scanErrors();
    void move_data();
    void move();
    void rotationAndRemoval();
    void target_data();
    void target();
    void shutdownDuringScan();

    void initTestCase();
    void cleanup();
    void uploadPerTable_data();
    void uploadPerTable();
    void pageOrderAndFormats();
    void sizeLimit_data();
    void sizeLimit();
    void submitFailures_data();
    void submitFailures();
    void recordNumbersOnly_data();
    void recordNumbersOnly();
    void secondSubmitWhileRunning();
    void uploadRoutes_data();
    void uploadRoutes();
    void saneTestDeviceToOrder_data();
    void saneTestDeviceToOrder();

private:
    // A model with three scanned pages (shades 0x30, 0x80, 0xd0) over the conversions,
    // its target the first demo record of `table`.
    std::unique_ptr<Scanners> scanned(Conversions &conversions, const QString &table = QStringLiteral("orders"));
    QString firstId(const QString &table) const;
    // The files stored for the record, newest last.
    QJsonArray storedFiles(const QString &table, const QString &id) const;
    QByteArray storedContent(const QString &table, const QString &id, const QJsonObject &file) const;

    // Declared before the session, so the server is destroyed after it.
    std::unique_ptr<StandInServer> m_server;
    // Made by scanned and kept here so that it lasts as long as the test's own model; cleanup
    // drops it once the test function has returned.
    std::unique_ptr<ClientSession> m_session;
};

// The settings manager is one instance for the whole run, so the four keys are emptied there as
// well as the file being removed. Only the names "Acme One" and "Acme Two" are covered: a test
// that stores settings for another scanner name has to add it here.
void TestScannerModel::init()
{
    QFile::remove(iniPath());
    ConfigurationManager &settings = ConfigurationManager::instance();
    for (const QString &name : {QStringLiteral("Acme One"), QStringLiteral("Acme Two")}) {
        for (const char *field : {"color", "resolution", "outputFormat", "scanBothSides"})
            settings.setLocalValue(QStringLiteral("Scanner_%1_%2").arg(name, QLatin1String(field)), QVariant());
    }
}

void TestScannerModel::fixedLists()
{
    // These lists do not depend on a scanner being found. Their row numbers are the values the
    // settings use: colour 0, 1, 2 is grayscale, black and white, colour; resolution 0 is 300 dpi
    // and 1 is 150 dpi; format 0 is Letter and 1 is A4.
    Scanners s({});
    QCOMPARE(texts(s.model->scannerResolutionsModel()), (QStringList{"300dpi", "150dpi"}));
    QCOMPARE(texts(s.model->scannerColorsModel()), (QStringList{"Grayscale", "Black & White", "Color"}));
    QCOMPARE(texts(s.model->scannerOutputFormatModel()), (QStringList{"Letter", "A4"}));
    QCOMPARE(texts(s.model->typeOrderFileModel()),
             (QStringList{"NONE", "POD", "RC", "BOL", "Invoice", "Receipt", "Scale Ticket", "Lumper Ticket"}));
    const ComboBoxListModel *targets = s.model->scanToModel();
    QCOMPARE(targets->rowCount(), 8);
    // The value role carries the table name that goes into the upload path, not the text shown to
    // the user.
    QCOMPARE(targets->data(targets->index(7), ComboBoxListModel::ValueRole).toString(), QStringLiteral("maintenances"));
    QCOMPARE(s.model->roleNames().value(ScannerModel::RotationRole), QByteArray("rotation"));
}

void TestScannerModel::noScanners_data()
{
    QTest::addColumn<int>("init");
    QTest::addColumn<QString>("message");
    // A library that starts but lists nothing and one that does not start at all give the user
    // different messages.
    QTest::newRow("no device") << int(ScanStatus::Good) << "Could not load scanners!";
    QTest::newRow("library fails") << int(ScanStatus::IoError) << "Could not open WIA manager!";
}

void TestScannerModel::noScanners()
{
    QFETCH(int, init);
    QFETCH(QString, message);
    Scanners s({}, ScanStatus(init));
    // The spy is made after the constructor and still catches the error, because the search for
    // scanners reports back through the event loop.
    QSignalSpy errors(s.model.get(), &ScannerModel::error);
    QVERIFY(errors.wait(5000));
    QCOMPARE(errors.at(0).at(0).toString(), message);
    QCOMPARE(s.model->scannersModel()->rowCount(), 0);
    QVERIFY(!s.model->readyToScan());
    QCOMPARE(s.model->scannerIdx(), -1);
    QCOMPARE(s.model->activeScannerResolution(), 0);
    // Without a scanner there is no configuration to change: the setter does nothing and the
    // getter goes on answering 0.
    s.model->setActiveScannerColor(2);
    QCOMPARE(s.model->activeScannerColor(), 0);
}

void TestScannerModel::storedSettings_data()
{
    QTest::addColumn<QVariantList>("stored"); // color, resolution, outputFormat, scanBothSides
    // The same four settings in the same order, as the model reports them; both sides is 1 or 0.
    QTest::addColumn<QList<int>>("active");

    QTest::newRow("never used: 150 dpi, black and white, Letter, one side")
        << QVariantList{QVariant(), QVariant(), QVariant(), QVariant()} << QList<int>{1, 1, 0, 0};
    QTest::newRow("stored") << QVariantList{2, 0, 1, true} << QList<int>{2, 0, 1, 1};
    // An INI file gives its values back as text, so numbers and booleans in that form must be
    // understood too.
    QTest::newRow("stored as text") << QVariantList{"0", "0", "1", "true"} << QList<int>{0, 0, 1, 1};
    // A plain conversion of "abc" to a number would give 0, which is grayscale at 300 dpi. The
    // expected 1 and 1 show that the defaults are used instead.
    QTest::newRow("not numbers") << QVariantList{"abc", "abc", "abc", "false"} << QList<int>{1, 1, 0, 0};
    // 9 lies past the end of its lists and -1 before the start; each such value falls back to its
    // own default, not to the nearest row.
    QTest::newRow("out of the lists") << QVariantList{9, 9, -1, 0} << QList<int>{1, 1, 0, 0};
}

void TestScannerModel::storedSettings()
{
    QFETCH(QVariantList, stored);
    QFETCH(QList<int>, active);
    // The order has to match the columns of the stored list, since the two are paired by index.
    const char *fields[] = {"color", "resolution", "outputFormat", "scanBothSides"};
    for (int i = 0; i < 4; ++i)
        ConfigurationManager::instance().setLocalValue(QStringLiteral("Scanner_Acme One_%1").arg(QLatin1String(fields[i])),
                                                       stored.at(i));
    // Built only after the settings are in place, because the model takes them up when it finds
    // the scanners.
    Scanners s({scanner("a:1", "One"), scanner("a:2", "Two")});
    QVERIFY(s.waitReady());
    QCOMPARE((QList<int>{s.model->activeScannerColor(), s.model->activeScannerResolution(),
                         s.model->activeScannerOutputFormat(), s.model->activeScannerScanBothSides()}),
             active);
}

// Closing writes the four keys of every scanner found, changed or not, to the file.
void TestScannerModel::settingsWrittenOnClose()
{
    {
        // The inner block ends the model's life before the file is read below, since it is the
        // model's destruction that writes the settings.
        Scanners s({scanner("a:1", "One"), scanner("a:2", "Two")});
        QVERIFY(s.waitReady());
        QSignalSpy changed(s.model.get(), &ScannerModel::activeScannerConfigChanged);
        s.model->setActiveScannerColor(2);
        // Setting the value it already has must not signal. Of the three calls, the change from 1
        // to 2 and the switch to both sides count, which makes two.
        s.model->setActiveScannerColor(2);
        // A number other than 0 or 1 is accepted and kept as 1.
        s.model->setActiveScannerScanBothSides(5);
        QCOMPARE(changed.count(), 2);
        QCOMPARE(s.model->activeScannerScanBothSides(), 1);
        // Nothing is written before the model goes.
        QVERIFY(QSettings(iniPath(), QSettings::IniFormat).value(QStringLiteral("settings/Scanner_Acme One_color")).toInt() != 2);
    }
    QSettings file(iniPath(), QSettings::IniFormat);
    file.beginGroup(QStringLiteral("settings"));
    QCOMPARE(file.value(QStringLiteral("Scanner_Acme One_color")).toInt(), 2);
    // Resolution and format were not touched in this test; they are written with their defaults
    // all the same.
    QCOMPARE(file.value(QStringLiteral("Scanner_Acme One_resolution")).toInt(), 1);
    QCOMPARE(file.value(QStringLiteral("Scanner_Acme One_outputFormat")).toInt(), 0);
    // Compared as text because the form in the file matters: the setting is written as a boolean,
    // not as the 1 the getter returns.
    QCOMPARE(file.value(QStringLiteral("Scanner_Acme One_scanBothSides")).toString(), QStringLiteral("true"));
    QCOMPARE(file.value(QStringLiteral("Scanner_Acme Two_color")).toInt(), 1);
    QCOMPARE(file.value(QStringLiteral("Scanner_Acme Two_scanBothSides")).toString(), QStringLiteral("false"));

    // The next model reads them back.
    Scanners again({scanner("a:1", "One"), scanner("a:2", "Two")});
    QVERIFY(again.waitReady());
    QCOMPARE(again.model->activeScannerColor(), 2);
    QCOMPARE(again.model->activeScannerScanBothSides(), 1);
}

void TestScannerModel::switchingScanners()
{
    FakeDevice flatbed = scanner("a:2", "Two");
    // With only a flatbed on the second scanner, a source list or a Feeder choice carried over
    // from the first would show.
    flatbed.sources = {QStringLiteral("Flatbed")};
    Scanners s({scanner("a:1", "One"), flatbed});
    QVERIFY(s.waitReady());
    QCOMPARE(texts(s.model->scannersModel()), (QStringList{"Acme One", "Acme Two"}));
    QCOMPARE(s.model->scannerIdx(), 0);
    QCOMPARE(texts(s.model->sourcesModel()), (QStringList{"Flatbed", "Feeder"}));
    QCOMPARE(s.model->source(), QStringLiteral("Flatbed"));
    s.model->setSource(QStringLiteral("Feeder"));
    s.model->setActiveScannerColor(0);

    QSignalSpy scannerChanged(s.model.get(), &ScannerModel::scannerChanged);
    QSignalSpy ready(s.model.get(), &ScannerModel::readyToScanChanged);
    // 0 is the scanner already chosen, -1 comes before the list, and 2 and 7 lie past the end of a
    // list of two. None of them may restart the opening of a scanner.
    for (int ignored : {0, -1, 2, 7})
        s.model->setScannerIdx(ignored);
    QCOMPARE(ready.count(), 0);

    s.model->setScannerIdx(1);
    // A scanner chosen for the first time has still to be opened, so the model is not ready in the
    // meantime.
    QVERIFY(!s.model->readyToScan());
    QVERIFY(s.waitReady());
    QCOMPARE(scannerChanged.count(), 1);
    QCOMPARE(texts(s.model->sourcesModel()), QStringList{"Flatbed"});
    QCOMPARE(s.model->source(), QStringLiteral("Flatbed"));
    // Each scanner keeps its own settings.
    QCOMPARE(s.model->activeScannerColor(), 1);

    // Back to the first: opened before, answered at once without opening it again.
    s.model->setScannerIdx(0);
    QVERIFY(s.waitReady());
    QCOMPARE(s.model->activeScannerColor(), 0);
    // Opening is counted by the fake library: "a:1" appears once although it was chosen twice.
    QCOMPARE(s.state->opened(), (QStringList{"a:1", "a:2"}));
}

void TestScannerModel::feederScan()
{
    Scanners s({scanner("a:1", "One", {0x20, 0x80, 0xe0})});
    QVERIFY(s.waitReady());
    // The model starts on the flatbed, so the feeder has to be chosen to draw the whole stack in
    // one scan.
    s.model->setSource(QStringLiteral("Feeder"));
    QSignalSpy images(s.model.get(), &ScannerModel::imgChanged);
    QSignalSpy button(s.model.get(), &ScannerModel::scanButtonEnabledChanged);
    QSignalSpy maximum(s.model.get(), &ScannerModel::progressMaximumChanged);
    QVERIFY(s.scan());

    QCOMPARE(shades(*s.model), (QList<int>{0x20, 0x80, 0xe0}));
    // Each arriving page becomes the one shown.
    QCOMPARE(images.count(), 3);
    // The large picture is the unscaled original of the last page to arrive, here row 2 of three.
    QCOMPARE(s.model->mainImg(), s.model->data(s.model->index(2), ScannerModel::OriginImageRole).toByteArray());
    QImage thumb;
    QVERIFY(thumb.loadFromData(s.model->data(s.model->index(0), ScannerModel::ThumbRole).toByteArray(), "PNG"));
    // The thumbnail is 200 pixels high and keeps the proportions of the page: 40 * 200 / 60 is
    // 133.3, cut to 133.
    QCOMPARE(thumb.size(), QSize(133, 200));
    QCOMPARE(s.model->data(s.model->index(0), ScannerModel::RotationRole).toInt(), 0);
    // Row 3 is one past the last page; its index is not valid and yields no data rather than a
    // rotation of 0.
    QVERIFY(!s.model->data(s.model->index(3), ScannerModel::RotationRole).isValid());
    // Off while scanning, on again after; progress hidden again at the end.
    QCOMPARE(button.count(), 2);
    QCOMPARE(maximum.count(), 2);
    QCOMPARE(s.model->progress(), -1);
    QCOMPARE(s.model->progressMaximum(), -1);
}

// The worker's messages come through unchanged, and a failed scan gives the Scan
// button back.
void TestScannerModel::scanErrors()
{
    FakeDevice busy = scanner("a:1", "One");
    FakePage page = FakePage::filled(4, 4, ScanFrame::Gray, 0);
    // The failure comes when the page is started, so the scan is under way and the button has
    // already gone off.
    page.startStatus = ScanStatus::DeviceBusy;
    busy.pages = {page};
    Scanners s({busy});
    QVERIFY(s.waitReady());
    QSignalSpy errors(s.model.get(), &ScannerModel::error);
    // True here means only that the button came back; whether the scan worked is shown by the
    // error and the row count.
    QVERIFY(s.scan());
    QCOMPARE(errors.count(), 1);
    QCOMPARE(errors.at(0).at(0).toString(), QStringLiteral("Scanner is busy"));
    QCOMPARE(s.model->rowCount(), 0);

    // Black and white refused by the device: nothing starts, the button stays on.
    busy.modes = {QStringLiteral("Color")};
    Scanners plain({busy});
    QVERIFY(plain.waitReady());
    QSignalSpy refused(plain.model.get(), &ScannerModel::error);
    QSignalSpy button(plain.model.get(), &ScannerModel::scanButtonEnabledChanged);
    plain.model->scanPage();
    // The helper scan cannot be used here: it waits for two button changes, and a refused scan
    // makes none.
    QVERIFY(refused.wait(5000));
    QCOMPARE(refused.at(0).at(0).toString(), QStringLiteral("Incorrect settings!"));
    QCOMPARE(button.count(), 0);
}

void TestScannerModel::move_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<int>("count");
    // The old row numbers in their new order. "to" is the row the first moved page ends up on, so
    // moving 0 to 2 gives 1, 2, 0. Qt's beginMoveRows counts differently: for the same move its
    // destination is 3.
    QTest::addColumn<QList<int>>("order");

    QTest::newRow("first to last") << 0 << 2 << 1 << QList<int>{1, 2, 0};
    QTest::newRow("last to first") << 2 << 0 << 1 << QList<int>{2, 0, 1};
    QTest::newRow("two down by one") << 0 << 1 << 2 << QList<int>{2, 0, 1};
    QTest::newRow("two up by one") << 1 << 0 << 2 << QList<int>{1, 2, 0};
    // Two rows placed at row 2 would need rows 2 and 3, but there are only three rows. The move is
    // refused as a whole, not shortened.
    QTest::newRow("past the end") << 1 << 2 << 2 << QList<int>{0, 1, 2};
    QTest::newRow("same place") << 1 << 1 << 1 << QList<int>{0, 1, 2};
    QTest::newRow("none") << 0 << 2 << 0 << QList<int>{0, 1, 2};
    QTest::newRow("negative") << -1 << 1 << 1 << QList<int>{0, 1, 2};
}

void TestScannerModel::move()
{
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(int, count);
    QFETCH(QList<int>, order);

    // Each value differs, so the shades read back show exactly which page went where.
    const QList<uchar> values{0x00, 0x10, 0x20};
    Scanners s({scanner("a:1", "One", values)});
    QVERIFY(s.waitReady());
    s.model->setSource(QStringLiteral("Feeder"));
    QVERIFY(s.scan());
    QSignalSpy moved(s.model.get(), &QAbstractItemModel::rowsMoved);
    s.model->move(from, to, count);
    QList<int> expected;
    for (int i : order)
        expected.append(values.at(i));
    QCOMPARE(shades(*s.model), expected);
    // A refused or empty move must not signal at all, and a real one signals once however many
    // rows it takes along.
    QCOMPARE(moved.count(), (order == QList<int>{0, 1, 2} ? 0 : 1));
}

void TestScannerModel::rotationAndRemoval()
{
    Scanners s({scanner("a:1", "One", {0x00, 0x10, 0x20, 0x30})});
    QVERIFY(s.waitReady());
    s.model->setSource(QStringLiteral("Feeder"));
    QVERIFY(s.scan());
    QCOMPARE(s.model->rowCount(), 4);

    QSignalSpy changed(s.model.get(), &QAbstractItemModel::dataChanged);
    const QModelIndex second = s.model->index(1);
    // The new page already stands at 0, so nothing changes and the answer is false. The same holds
    // for setting -90 a second time below, which leaves one signal in total.
    QVERIFY(!s.model->setData(second, 0, ScannerModel::RotationRole));
    QVERIFY(s.model->setData(second, -90, ScannerModel::RotationRole));
    QVERIFY(!s.model->setData(second, -90, ScannerModel::RotationRole));
    QCOMPARE(changed.count(), 1);
    // The third argument of dataChanged lists the roles. Naming only the rotation lets a view keep
    // the pictures it has already loaded.
    QCOMPARE(changed.at(0).at(2).value<QList<int>>(), QList<int>{ScannerModel::RotationRole});
    QCOMPARE(s.model->data(second, ScannerModel::RotationRole).toInt(), -90);
    QVERIFY(!s.model->setData(s.model->index(9), 90, ScannerModel::RotationRole));

    s.model->remove(1);
    QCOMPARE(shades(*s.model), (QList<int>{0x00, 0x20, 0x30}));
    // Three pages are left at this point, rows 0 to 2. No rows at all, a start past the end and a
    // negative start are each refused.
    QVERIFY(!s.model->removeRows(0, 0));
    QVERIFY(!s.model->removeRows(3, 1));
    QVERIFY(!s.model->removeRows(-1, 1));
    // What exists of the stretch goes.
    QVERIFY(s.model->removeRows(1, 5));
    QCOMPARE(shades(*s.model), QList<int>{0x00});
    const QByteArray shown = s.model->mainImg();
    s.model->clear();
    QCOMPARE(s.model->rowCount(), 0);
    // Clearing removes the pages but leaves the large picture, unlike a finished upload, which
    // empties both.
    QCOMPARE(s.model->mainImg(), shown);
    QVERIFY(!s.model->removeRows(0, 1));
}

void TestScannerModel::target_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("kept");
    QTest::newRow("number") << "42" << "42";
    // A zero of any length stands for no record and is stored as an empty id.
    QTest::newRow("zero") << "0" << "";
    QTest::newRow("zeros") << "000" << "";
    // The setter keeps an id that is not a number; it is submitScan that refuses to use it.
    QTest::newRow("not a number") << "A-17" << "A-17";
}

void TestScannerModel::target()
{
    QFETCH(QString, id);
    QFETCH(QString, kept);
    Scanners s({});
    QSignalSpy changed(s.model.get(), &ScannerModel::scanToChanged);
    s.model->setTable(QStringLiteral("orders"));
    QCOMPARE(changed.count(), 1);
    s.model->setId(id);
    QCOMPARE(s.model->id(), kept);
    s.model->setTypeOrderFile(OrderFileModel::Type::POD);
    // Choosing the table that is already set keeps the kind of document; only a real change of
    // table resets it.
    s.model->setTable(QStringLiteral("orders"));
    QCOMPARE(s.model->typeOrderFile(), OrderFileModel::Type::POD);

    changed.clear();
    s.model->setTable(QStringLiteral("drivers"));
    QVERIFY(s.model->id().isEmpty());
    QCOMPARE(s.model->typeOrderFile(), OrderFileModel::Type::None);
    // The new table signals once, and clearing an id signals again if there was one: "42" gives
    // two signals, "000" gives one. The reset of the document kind adds none.
    QCOMPARE(changed.count(), kept.isEmpty() ? 1 : 2);
}

// Closing the page while a page is being read: the scan stops, the worker's thread
// ends well within its bound, the library is let go and the settings are written.
void TestScannerModel::shutdownDuringScan()
{
    FakeDevice device = scanner("a:1", "One");
    FakePage page = FakePage::filled(40, 60, ScanFrame::Gray, 0);
    // The page is held in the middle of reading, so the model is destroyed while its worker is
    // busy, not between two scans.
    page.block = true;
    device.pages = {page};
    auto s = std::make_unique<Scanners>(QList<FakeDevice>{device});
    QVERIFY(s->waitReady());
    s->model->setActiveScannerColor(2);
    QSignalSpy button(s->model.get(), &ScannerModel::scanButtonEnabledChanged);
    s->model->scanPage();
    // Waiting for the button to go off makes sure that the scan has begun before the model is
    // taken away.
    QVERIFY(button.wait(5000));
    QVERIFY(!s->model->scanButtonEnabled());

    // A reference of its own keeps the state alive after the Scanners object is gone, so the
    // checks below can still ask it about the library.
    const std::shared_ptr<FakeScanState> state = s->state;
    QElapsedTimer timer;
    timer.start();
    s.reset();
    QVERIFY2(timer.elapsed() < 2000, qPrintable(QString::number(timer.elapsed())));
    QVERIFY(!state->backendAlive());
    QCOMPARE(state->openHandles(), 0);
    // The colour was changed just before the scan, so finding it here shows that an interrupted
    // scan does not keep the settings from being stored.
    QCOMPARE(ConfigurationManager::instance().getLocalValue(QStringLiteral("Scanner_Acme One_color")).toInt(), 2);
}

void TestScannerModel::initTestCase()
{
    m_server = std::make_unique<StandInServer>();
    // A failure in initTestCase stops the run before the first test, with the server's own error
    // as the reason.
    QVERIFY2(m_server->isRunning(), qPrintable(m_server->errorString()));
    qputenv("VELQUOR_SHARED_SECRETS", m_server->secretsPath().toUtf8());
    // The uploaded file is named after the company's wall clock (America/Chicago
    // here, 6 hours behind UTC in December), held still.
    DateHelper::setClock([] { return QDateTime(QDate(2026, 12, 19), QTime(14, 5, 9), QTimeZone::utc()); });
}

void TestScannerModel::cleanup()
{
    // The session ends first; after that the scripts and the journal are emptied, so that no
    // scripted reply or recorded request is carried into the next row.
    m_session.reset();
    if (m_server) {
        m_server->clearScripts();
        m_server->clearJournal();
    }
}

// Gives null when a step fails, because the QVERIFY macros return without a value and cannot be
// used in a function that returns one. Callers check the result before they use it.
std::unique_ptr<Scanners> TestScannerModel::scanned(Conversions &conversions, const QString &table)
{
    m_session = std::make_unique<ClientSession>(*m_server);
    if (!m_session->signIn(*m_server))
        return nullptr;
    auto s = std::make_unique<Scanners>(QList<FakeDevice>{scanner("a:1", "One", {0x30, 0x80, 0xd0})});
    if (!s->waitReady())
        return nullptr;
    s->model->setSource(QStringLiteral("Feeder"));
    if (!s->scan() || s->model->rowCount() != 3)
        return nullptr;
    s->model->setPdfSteps(conversions.steps());
    // The table goes before the id, since a change of table clears the id.
    s->model->setTable(table);
    s->model->setId(firstId(table));
    // Emptied last, so the journal holds only the requests the test itself brings about.
    m_server->clearJournal();
    return s;
}

QString TestScannerModel::firstId(const QString &table) const
{
    // Asks the server directly with an administrator's rights, not through the client under test.
    // An empty list would give "0", which setId treats as no record.
    const StandInServer::Reply reply =
        m_server->call("GET", table + QStringLiteral("/list?limit=1"), {}, administratorHeaders(*m_server));
    return QString::number(reply.object().value("items").toArray().at(0).toObject().value("id").toInteger());
}

QJsonArray TestScannerModel::storedFiles(const QString &table, const QString &id) const
{
    // Sorting by id puts the newest file last. That holds for records with at most 100 files,
    // since only one page of the list is fetched.
    const StandInServer::Reply reply = m_server->call(
        "GET", QStringLiteral("%1/%2/files/list?limit=100&sort=id").arg(table, id), {}, administratorHeaders(*m_server));
    return reply.object().value("items").toArray();
}

QByteArray TestScannerModel::storedContent(const QString &table, const QString &id, const QJsonObject &file) const
{
    // The content comes from the server's store, so the tests check the document that arrived and
    // not the one the client meant to send.
    const QString path = QStringLiteral("%1/%2/files/%3/file").arg(table, id).arg(file.value("id").toInteger());
    return m_server->call("GET", path, {}, administratorHeaders(*m_server)).body;
}

// One document per submission in the record's files: the form the client sends
// (a "type" only for orders, every kind by its key name, None included), the name
// from the company's clock with its space, the pages in page order; afterwards
// the list, the large picture and the progress are empty.
void TestScannerModel::uploadPerTable_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<int>("type");
    // Empty when the form must not carry a type at all.
    QTest::addColumn<QString>("typeKey");

    // The position in this list is cast to the document kind, so the order has to follow the
    // enumeration. The keys differ from the texts shown to the user: "None" for "NONE",
    // "ScaleTicket" for "Scale Ticket".
    const QStringList keys{"None", "POD", "RC", "BOL", "Invoice", "Receipt", "ScaleTicket", "LumperTicket"};
    for (int type = 0; type < keys.size(); ++type)
        QTest::addRow("orders %s", qPrintable(keys.at(type))) << "orders" << type << keys.at(type);
    for (const char *table : {"drivers", "trucks", "trailers", "claims", "tickets", "accidents", "maintenances"})
        QTest::newRow(table) << table << int(OrderFileModel::Type::POD) << QString();
}

void TestScannerModel::uploadPerTable()
{
    QFETCH(QString, table);
    QFETCH(int, type);
    QFETCH(QString, typeKey);

    Conversions conversions;
    std::unique_ptr<Scanners> s = scanned(conversions, table);
    QVERIFY(s);
    const QString id = s->model->id();
    QVERIFY(id.toInt() > 0);
    // Where the page offers no kind the model keeps none; set it anyway, only orders send it.
    s->model->setTypeOrderFile(OrderFileModel::Type(type));
    // The record may already have files, so the test looks for one more than before and not for a
    // fixed number.
    const qsizetype before = storedFiles(table, id).size();

    QSignalSpy messages(s->model.get(), &ScannerModel::message);
    QSignalSpy errors(s->model.get(), &ScannerModel::error);
    QSignalSpy progress(s->model.get(), &ScannerModel::progressChanged);
    s->model->submitScan();
    // Checked before the event loop runs again: the buttons go off and the number of steps is set
    // within submitScan itself, which leaves no gap for a second press.
    QVERIFY(!s->model->submitButtonEnabled());
    QVERIFY(!s->model->scanButtonEnabled());
    QCOMPARE(s->model->progressMaximum(), 3);
    QVERIFY2(messages.wait(60000), qPrintable(errors.isEmpty() ? QString() : errors.first().first().toString()));
    QCOMPARE(messages.first().first().toString(), QStringLiteral("File has been succesfully added!"));
    QVERIFY(errors.isEmpty());

    const QJsonArray posts = m_server->journal(QStringLiteral("/files"), "POST");
    // Three pages make one request, not one for each page.
    QCOMPARE(posts.size(), 1);
    QCOMPARE(posts.at(0).toObject().value("path").toString(), QStringLiteral("/api/app/%1/%2/files").arg(table, id));
    const QString form = multipartText(posts.at(0).toObject());
    // The clock stands at 14:05:09 UTC; six hours less gives 08:05:09, hence 080509 in the name.
    QVERIFY2(form.contains(QStringLiteral("name=\"file\"; filename=\"2026-12-19 080509.pdf\"")), qPrintable(form.left(300)));
    QCOMPARE(form.contains(QStringLiteral("name=\"type\"")), !typeKey.isEmpty());
    // Matching from the blank line before the value to the next boundary makes sure that the whole
    // value is compared, not only its beginning.
    if (!typeKey.isEmpty())
        QVERIFY2(form.contains(QStringLiteral("name=\"type\"\r\n\r\n%1\r\n--").arg(typeKey)), qPrintable(form.right(300)));

    const QJsonArray files = storedFiles(table, id);
    QCOMPARE(files.size(), before + 1);
    const QJsonObject stored = files.last().toObject();
    QCOMPARE(stored.value("name").toString(), QStringLiteral("2026-12-19 080509.pdf"));
    if (!typeKey.isEmpty())
        QCOMPARE(stored.value("type").toString(), typeKey);
    const QList<int> shades = pdfShades(storedContent(table, id, stored));
    QVERIFY2(sameShades(shades, {0x30, 0x80, 0xd0}), qPrintable(QDebug::toString(shades)));

    QCOMPARE(s->model->rowCount(), 0);
    // A finished upload clears the large picture itself; emptying the list alone would leave it in
    // place.
    QVERIFY(s->model->mainImg().isEmpty());
    QCOMPARE(s->model->progress(), -1);
    QCOMPARE(s->model->progressMaximum(), -1);
    QVERIFY(s->model->submitButtonEnabled());
    QVERIFY(s->model->scanButtonEnabled());
    // 0 and one step per page, then hidden.
    QCOMPARE(progress.count(), 5);
}

// Conversions coming back 3, 1, 2 still give pages 1, 2, 3; a page left at 0 goes
// to the converter as the scanned BMP, a turned one as a PNG, and is turned in
// the document.
void TestScannerModel::pageOrderAndFormats()
{
    Conversions conversions;
    // Set before the submission, so that no completion slips through to the model.
    conversions.hold = true;
    std::unique_ptr<Scanners> s = scanned(conversions);
    QVERIFY(s);
    QVERIFY(s->model->setData(s->model->index(1), 90, ScannerModel::RotationRole));
    QVERIFY(s->model->setData(s->model->index(2), -90, ScannerModel::RotationRole));
    const QString id = s->model->id();

    QSignalSpy messages(s->model.get(), &ScannerModel::message);
    s->model->submitScan();
    QVERIFY(conversions.waitHeld(3));
    QCOMPARE(conversions.inputs.value(0x30), FileConverter::BMP);
    QCOMPARE(conversions.inputs.value(0x80), FileConverter::PNG);
    QCOMPARE(conversions.inputs.value(0xd0), FileConverter::PNG);
    conversions.release({0xd0});
    // Progress counts the conversions that came back and not the place of the page: the third page
    // alone makes it 1.
    QCOMPARE(s->model->progress(), 1);
    conversions.release({0x30, 0x80});
    QVERIFY(messages.wait(60000));

    const QJsonObject stored = storedFiles(QStringLiteral("orders"), id).last().toObject();
    const QByteArray pdf = storedContent(QStringLiteral("orders"), id, stored);
    // The conversions were let go as third, first, second, so a document put together in order of
    // arrival would start with 0xd0 and fail here.
    QVERIFY(sameShades(pdfShades(pdf), {0x30, 0x80, 0xd0}));
}

// Exactly 15 MiB goes up; one byte more is refused before any request, and the
// pages stay for another try.
void TestScannerModel::sizeLimit_data()
{
    QTest::addColumn<qsizetype>("size");
    QTest::addColumn<bool>("uploaded");
    QTest::newRow("at the limit") << ScannerModel::kMaxUploadBytes << true;
    // 15 MiB is 15,728,640 bytes, so this row tries 15,728,641.
    QTest::newRow("one byte over") << ScannerModel::kMaxUploadBytes + 1 << false;
}

void TestScannerModel::sizeLimit()
{
    QFETCH(qsizetype, size);
    QFETCH(bool, uploaded);

    Conversions conversions;
    conversions.mergedSize = size;
    std::unique_ptr<Scanners> s = scanned(conversions);
    QVERIFY(s);
    QSignalSpy messages(s->model.get(), &ScannerModel::message);
    QSignalSpy errors(s->model.get(), &ScannerModel::error);
    s->model->submitScan();
    // A submission ends with either a message or an error. Waiting for the sum covers both rows,
    // and an unexpected error ends the wait early instead of after a minute.
    QTRY_VERIFY_WITH_TIMEOUT(messages.size() + errors.size() == 1, 60000);
    if (uploaded) {
        QCOMPARE(messages.size(), 1);
        const QJsonObject stored = storedFiles(QStringLiteral("orders"), s->model->id()).last().toObject();
        // The size kept by the server includes the padding, which shows that the document was
        // neither cut nor written anew on its way.
        QCOMPARE(stored.value("size").toInteger(), qint64(size));
        return;
    }
    QCOMPARE(errors.first().first().toString(), QStringLiteral("File size must be less than 15 Mb!"));
    QCOMPARE(m_server->journal(QStringLiteral("/files"), "POST").size(), 0);
    QCOMPARE(s->model->rowCount(), 3);
    QVERIFY(s->model->submitButtonEnabled());
    QVERIFY(s->model->scanButtonEnabled());
    QCOMPARE(s->model->progress(), -1);
}

// Every failure names itself, keeps the pages and gives both buttons back; a page
// that does not convert is not merged at all.
void TestScannerModel::submitFailures_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("message");
    // How many uploads the server must have seen: none when the document could not be made, one
    // when the server refused it.
    QTest::addColumn<int>("posts");

    const QString pdf = QStringLiteral("Could not create PDF from scanned pages. Please try again.");
    QTest::newRow("page not converted") << "convert" << pdf << 0;
    QTest::newRow("merged document unreadable") << "merge" << pdf << 0;
    // The text after "Error: " is the message from the server's reply, passed on to the user.
    QTest::newRow("server error") << "500" << "Error: The store is down." << 1;
    QTest::newRow("record deleted") << "404" << "Error: Not found." << 1;
    QTest::newRow("file type refused") << "415" << "Error: Only PDF files are taken here." << 1;
}

void TestScannerModel::submitFailures()
{
    QFETCH(QString, fault);
    QFETCH(QString, message);
    QFETCH(int, posts);

    Conversions conversions;
    if (fault == QLatin1String("convert"))
        conversions.failing.insert(0x80);
    std::unique_ptr<Scanners> s = scanned(conversions);
    QVERIFY(s);
    if (fault == QLatin1String("merge")) {
        ScannerModel::PdfSteps steps = conversions.steps();
        // The result has the header and end mark of a PDF but no pages or objects, so a check for
        // these marks alone would let it pass.
        steps.merge = [](const QList<QByteArray> &) { return QByteArray("%PDF-1.4\nbroken\n%%EOF\n"); };
        // Has to come after scanned, which puts in its own steps and would replace these.
        s->model->setPdfSteps(steps);
    }
    // The scripted reply belongs to one path, so it can be set only once the record's id is known.
    const QString path = QStringLiteral("orders/%1/files").arg(s->model->id());
    if (fault == QLatin1String("500"))
        m_server->script("POST", path, {QJsonObject{{"status", 500}, {"body", QJsonObject{{"message", "The store is down."}}}}});
    if (fault == QLatin1String("415"))
        m_server->script("POST", path,
                         {QJsonObject{{"status", 415}, {"body", QJsonObject{{"message", "Only PDF files are taken here."}}}}});
    if (fault == QLatin1String("404"))
        m_server->script("POST", path, {QJsonObject{{"status", 404}, {"body", QJsonObject{{"message", "Not found."}}}}});

    QSignalSpy errors(s->model.get(), &ScannerModel::error);
    QSignalSpy messages(s->model.get(), &ScannerModel::message);
    s->model->submitScan();
    QVERIFY(errors.wait(60000));
    QCOMPARE(errors.first().first().toString(), message);
    QVERIFY(messages.isEmpty());
    if (fault == QLatin1String("convert"))
        QCOMPARE(conversions.merges.loadRelaxed(), 0);
    QCOMPARE(m_server->journal(QStringLiteral("/files"), "POST").size(), posts);
    // The pages and the large picture stay, so the user can submit again without scanning again.
    QCOMPARE(s->model->rowCount(), 3);
    QVERIFY(!s->model->mainImg().isEmpty());
    QVERIFY(s->model->submitButtonEnabled());
    QVERIFY(s->model->scanButtonEnabled());
    QCOMPARE(s->model->progress(), -1);
    QCOMPARE(s->model->progressMaximum(), -1);
}

// Only a record number reaches the path; anything else starts nothing at all.
void TestScannerModel::recordNumbersOnly_data()
{
    QTest::addColumn<QString>("id");
    QTest::newRow("trailing letter") << "12a";
    QTest::newRow("negative") << "-3";
    // "1e3" reads as 1000 to a parser of decimal numbers, and "-3" is a whole number, so it is not
    // enough to ask whether the text is a number.
    QTest::newRow("exponent") << "1e3";
    QTest::newRow("zero") << "0";
    QTest::newRow("empty") << "";
    QTest::newRow("spaces") << " 12";
}

void TestScannerModel::recordNumbersOnly()
{
    QFETCH(QString, id);

    Conversions conversions;
    std::unique_ptr<Scanners> s = scanned(conversions);
    QVERIFY(s);
    // Replaces the good id that scanned has set; everything else is ready for an upload, so only
    // the id can stop it.
    s->model->setId(id);
    QSignalSpy submit(s->model.get(), &ScannerModel::submitButtonEnabledChanged);
    QSignalSpy progress(s->model.get(), &ScannerModel::progressChanged);
    s->model->submitScan();
    // Gives queued work the chance to run, so that the empty spies mean nothing was started and
    // not merely nothing yet.
    QCoreApplication::processEvents();
    QVERIFY(submit.isEmpty());
    QVERIFY(progress.isEmpty());
    QVERIFY(conversions.inputs.isEmpty());

    // Nor without pages, with a good number.
    s->model->setId(firstId(QStringLiteral("orders")));
    s->model->clear();
    s->model->submitScan();
    QVERIFY(submit.isEmpty());
    QVERIFY(conversions.inputs.isEmpty());
    // Without a method named, requests of every kind on the files paths count.
    QCOMPARE(m_server->journal(QStringLiteral("/files")).size(), 0);
}

// A second press while the pages convert starts nothing more: one conversion
// per page, one upload, and the buttons come back once, at the end.
void TestScannerModel::secondSubmitWhileRunning()
{
    Conversions conversions;
    // Holding the completions keeps the first submission running for as long as the test needs, so
    // the later presses are sure to fall into it.
    conversions.hold = true;
    std::unique_ptr<Scanners> s = scanned(conversions);
    QVERIFY(s);
    QSignalSpy messages(s->model.get(), &ScannerModel::message);
    s->model->submitScan();
    QVERIFY(conversions.waitHeld(3));
    s->model->submitScan();
    // Not even with the button's state written back from outside.
    s->model->setSubmitButtonEnabled(true);
    s->model->submitScan();
    // Lets any work a further submission had queued come forward before the counts are checked.
    QCoreApplication::processEvents();
    QCOMPARE(conversions.held.size(), 3);
    QCOMPARE(s->model->progressMaximum(), 3);
    conversions.release({0x30, 0x80, 0xd0});
    QVERIFY(messages.wait(60000));
    QCOMPARE(messages.size(), 1);
    QCOMPARE(m_server->journal(QStringLiteral("/files"), "POST").size(), 1);
}

// The stand-in's side of the scan upload for every table the page offers: the
// owner's edit right is needed, the path with a trailing slash is the same path,
// and the name is kept as sent, space and all.
void TestScannerModel::uploadRoutes_data()
{
    QTest::addColumn<QString>("table");
    for (const char *table : {"orders", "drivers", "trucks", "trailers", "claims", "tickets", "accidents", "maintenances"})
        QTest::newRow(table) << table;
}

// Speaks to the server without the model or a client session, so a failure here points to the
// server's side of the upload.
void TestScannerModel::uploadRoutes()
{
    QFETCH(QString, table);

    const QString id = firstId(table);
    const QByteArray boundary = "scanBoundary";
    // Each part opens with two dashes and the boundary, and only the last line ends with two more.
    // The line breaks must be CR and LF, and a blank line parts the headers from the content.
    QByteArray body = "--" + boundary
                      + "\r\nContent-Disposition: form-data; name=\"file\"; filename=\"2026-12-19 140509.pdf\""
                        "\r\nContent-Type: application/pdf\r\n\r\n%PDF-1.4 scan\r\n";
    if (table == QLatin1String("orders"))
        body += "--" + boundary + "\r\nContent-Disposition: form-data; name=\"type\"\r\n\r\nNone\r\n";
    body += "--" + boundary + "--\r\n";
    // Takes the headers by value, so the caller's list stays unchanged. The boundary named here
    // has to be the one used in the body.
    const auto form = [&](QList<StandInServer::Header> headers) {
        headers.append({"Content-Type", "multipart/form-data; boundary=" + boundary});
        return headers;
    };

    const QString viewRight = table + QStringLiteral("_view");
    const QString editRight = table + QStringLiteral("_edit");
    const StandInServer::Reply viewer = m_server->call(
        "POST", QStringLiteral("%1/%2/files").arg(table, id), body,
        form(m_server->sessionHolding(QStringLiteral("scan.viewer@northwind.example"), {viewRight})));
    // The right to view a record is not enough to add a file to it.
    QCOMPARE(viewer.status, 403);

    const QList<StandInServer::Header> clerk =
        form(m_server->sessionHolding(QStringLiteral("scan.clerk@northwind.example"), {viewRight, editRight}));
    // Both spellings are posted in full, so each pass stores a file of its own and has to give the
    // same answer.
    for (const QString &path : {QStringLiteral("%1/%2/files"), QStringLiteral("%1/%2/files/")}) {
        const StandInServer::Reply reply = m_server->call("POST", path.arg(table, id), body, clerk);
        QCOMPARE(reply.status, 200);
        QCOMPARE(reply.object().value("name").toString(), QStringLiteral("2026-12-19 140509.pdf"));
        if (table == QLatin1String("orders"))
            QCOMPARE(reply.object().value("type").toString(), QStringLiteral("None"));
    }
}

// What a clerk does with SANE's "test" device: three colour flatbed scans, the
// second turned, the third moved to the top, Scan To an order as its proof of
// delivery: one document of three pages in the order's files.
// Scans of SANE's test device, turned and reordered, in one PDF on an order; every
// page of it keeps the paper the scan was made at.
void TestScannerModel::saneTestDeviceToOrder_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<QSizeF>("points");
    // PDF points are 1/72 inch: Letter is 8.5 by 11 inches, or 612 by 792. A4 is 210 by 297 mm,
    // and 210 / 25.4 * 72 gives 595.28.
    QTest::newRow("Letter") << int(ScannerConfig::Letter) << QSizeF(612, 792);
    QTest::newRow("A4") << int(ScannerConfig::A4) << QSizeF(595.28, 841.89);
}

void TestScannerModel::saneTestDeviceToOrder()
{
    QFETCH(int, format);
    QFETCH(QSizeF, points);
    // Asked before anything is set up, so a build without a scanner library reports a skip and not
    // a failure.
    if (!SystemInfo().scannerAvailable())
        QSKIP("This build has no scanner backend (SANE was not found)");
    m_session = std::make_unique<ClientSession>(*m_server);
    QVERIFY(m_session->signIn(*m_server));
    // Built without a backend of the test's own, so it scans through the library the client uses.
    ScannerModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QSignalSpy ready(&model, &ScannerModel::readyToScanChanged);
    QVERIFY(model.readyToScan() || ready.wait(10000));
    // Colour at 150 dpi. The settings belong to the chosen scanner, so they can be made only once
    // the model is ready.
    model.setActiveScannerColor(2);
    model.setActiveScannerResolution(1);
    model.setSource(QStringLiteral("Flatbed"));
    model.setActiveScannerOutputFormat(format);
    for (int page = 1; page <= 3; ++page) {
        // A new spy for each page starts from zero, so two changes again mean off and on for this
        // scan alone.
        QSignalSpy button(&model, &ScannerModel::scanButtonEnabledChanged);
        model.scanPage();
        QVERIFY(TestWaits::waitFor([&] { return button.count() >= 2; }, 30000));
        QCOMPARE(model.rowCount(), page);
    }
    QVERIFY(model.setData(model.index(1), 90, ScannerModel::RotationRole));
    // The third scan moves to the top and the order becomes 3, 1, 2. The turned second scan is now
    // the last row and has to take its rotation along.
    model.move(2, 0, 1);
    model.setTable(QStringLiteral("orders"));
    const QString order = firstId(QStringLiteral("orders"));
    model.setId(order);
    // Table, id and kind are set in this order because choosing another table clears the other
    // two.
    model.setTypeOrderFile(OrderFileModel::Type::POD);

    QSignalSpy messages(&model, &ScannerModel::message);
    QSignalSpy errors(&model, &ScannerModel::error);
    model.submitScan();
    QVERIFY2(messages.wait(120000), qPrintable(errors.isEmpty() ? QString() : errors.first().first().toString()));
    const QJsonObject stored = storedFiles(QStringLiteral("orders"), order).last().toObject();
    QCOMPARE(stored.value("name").toString(), QStringLiteral("2026-12-19 080509.pdf"));
    QCOMPARE(stored.value("type").toString(), QStringLiteral("POD"));
    const QByteArray pdf = storedContent(QStringLiteral("orders"), order, stored);
    QCOMPARE(pdfShades(pdf).size(), 3);
    // The printer rounds a page to its own units: within half a point.
    const QList<QSizeF> sizes = pdfPageSizes(pdf);
    QCOMPARE(sizes.size(), 3);
    for (const QSizeF &size : sizes) {
        // This covers the turned page as well: the picture is turned on the paper, while the paper
        // keeps its upright size. For A4 a width of 595.5 passes and 596 does not.
        QVERIFY2(qAbs(size.width() - points.width()) <= 0.5 && qAbs(size.height() - points.height()) <= 0.5,
                 qPrintable(QDebug::toString(size)));
    }
    QCOMPARE(model.rowCount(), 0);
}

int main(int argc, char **argv)
{
    // Made before anything else in main, so that it is in place when Qt first works out its paths,
    // and it is destroyed last.
    TemporaryHome home;
    // Web engine has to be initialized before the application object exists. The ready-made
    // QTEST_MAIN creates that object itself, which is why main is written out here.
    QtWebEngineQuick::initialize();
    QApplication app(argc, argv);
    // Both names are part of the settings path and must be set before the first test asks for it.
    QCoreApplication::setOrganizationName(QStringLiteral("Oxmere"));
    QCoreApplication::setApplicationName(QStringLiteral("Velquor TMS"));
    TestScannerModel test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_scannermodel.moc"
