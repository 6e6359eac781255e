/*
 * Drives a WiaScan worker through device listing, opening, option setting and page delivery, and
 * checks the signals it emits. Most tests put a fake backend behind the worker: the test fills a
 * shared state with devices, pages and statuses, and reads back from it which ids were opened and
 * which options were set. The last test uses the worker's default backend instead. The worker runs
 * on the test's own thread, so signals have arrived by the time a call returns, and spies must be
 * attached before the call they watch. The order of calls is initWiaManager, then initScanner with
 * a listed name, then startScanning with that name.
 */
#include "fakescanbackend.h"

#include "core/app/systeminfo.h"
#include "gui/tools/scanner/scanbackend.h"
#include "gui/tools/scanner/wiascan.h"

#include <QBuffer>
#include <QImage>
#include <QSignalSpy>
#include <QTest>

namespace {

// The tests compare these texts word for word with the first argument of the error signal, so
// rewording a message in the worker means changing it here too.
const QString kNoPaper = QStringLiteral("No paper detected. Add a document to the paper source and try again.");
const QString kBusy = QStringLiteral("Scanner is busy");
const QString kConnect = QStringLiteral("Could not connect to scanner!");
const QString kSettings = QStringLiteral("Incorrect settings!");
const QString kManager = QStringLiteral("Could not open WIA manager!");

// Fills in only the identity. Other fields keep the defaults of FakeDevice, and a test overrides
// the ones it cares about. The worker shows such a device as vendor, space, model: "Acme" and
// "One" become "Acme One".
FakeDevice device(const QString &id, const QString &vendor, const QString &model)
{
    FakeDevice result;
    result.entry = {id, vendor, model};
    return result;
}

// The result of loadFromData is not checked here: bytes that are not a BMP give a null image of
// size 0x0, which then fails the size comparison in the calling test.
QImage decode(const QByteArray &bytes)
{
    QImage image;
    image.loadFromData(bytes, "BMP");
    return image;
}

// One worker on the test's thread over a fake library: its calls return when done.
struct Worker
{
    // The worker takes ownership of the backend, so the test keeps its own pointer to the state as
    // the way to steer the fake and to read what it recorded.
    explicit Worker(QList<FakeDevice> devices)
        : state(std::make_shared<FakeScanState>())
    {
        state->devices = std::move(devices);
        worker = std::make_unique<WiaScan>(std::make_unique<FakeScanBackend>(state));
    }

    // Declared before the worker, so it is built first and destroyed last.
    std::shared_ptr<FakeScanState> state;
    std::unique_ptr<WiaScan> worker;
};

} // namespace

// Qt Test runs each private slot as a test, except that a slot named with the suffix _data
// supplies the rows for the slot without it. The test body runs once per row and builds a new
// worker each time, so no row depends on an earlier one.
class TestScanWorker : public QObject
{
    Q_OBJECT

private slots:
    void devices_data();
    void devices();
    void managerFailure();
    void openingRules();
    void sources_data();
    void sources();
    void settings_data();
    void settings();
    void feederScan();
    void pageFormats_data();
    void pageFormats();
    void statuses_data();
    void statuses();
    void testDevice_data();
    void testDevice();
};

// Column names are looked up as strings at run time: each must match the variable name and type of
// a QFETCH in devices().
void TestScanWorker::devices_data()
{
    QTest::addColumn<QList<FakeDevice>>("devices");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QString>("opens"); // the id that opening the first name opens

    // Finding no device is not an error: initFinished must still come once, with an empty list of
    // names.
    QTest::newRow("none") << QList<FakeDevice>{} << QStringList{} << QString();
    QTest::newRow("ordered by name")
        << QList<FakeDevice>{device("b:1", "Zeta", "Z1"), device("a:1", "Acme", "A4 Pro")}
        << QStringList{"Acme A4 Pro", "Zeta Z1"} << "a:1";
    // The same name twice: the device listed last stays.
    QTest::newRow("same name")
        << QList<FakeDevice>{device("test:0", "Noname", "frontend-tester"), device("test:1", "Noname", "frontend-tester")}
        << QStringList{"Noname frontend-tester"} << "test:1";
    // Upper case sorts first because 'A' (0x41) is below 'a' (0x61). The two names also stay
    // separate entries, so neither replaces the other.
    QTest::newRow("case-sensitive order")
        << QList<FakeDevice>{device("x:1", "acme", "one"), device("x:2", "Acme", "one")}
        << QStringList{"Acme one", "acme one"} << "x:2";
}

void TestScanWorker::devices()
{
    QFETCH(QList<FakeDevice>, devices);
    QFETCH(QStringList, names);
    QFETCH(QString, opens);

    Worker w(devices);
    QSignalSpy finished(w.worker.get(), &WiaScan::initFinished);
    QSignalSpy errors(w.worker.get(), &WiaScan::error);
    w.worker->initWiaManager();
    QCOMPARE(finished.count(), 1);
    QCOMPARE(errors.count(), 0);
    QCOMPARE(w.worker->getDevicesName(), names);
    if (!names.isEmpty()) {
        // Names are all the caller sees, so opening one and reading back the id shows which device
        // is behind it. For "same name" the only entry must open test:1, not test:0.
        w.worker->initScanner(names.first());
        QCOMPARE(w.state->opened(), QStringList{opens});
    }
}

// A backend that fails to start gives one error and no initFinished, and leaves the list of names
// empty even though the fake has a device.
void TestScanWorker::managerFailure()
{
    Worker w({device("a:1", "Acme", "One")});
    // Setting this after the worker is built still works, because the status matters only once
    // initWiaManager runs.
    w.state->initStatus = ScanStatus::IoError;
    QSignalSpy finished(w.worker.get(), &WiaScan::initFinished);
    QSignalSpy errors(w.worker.get(), &WiaScan::error);
    w.worker->initWiaManager();
    QCOMPARE(finished.count(), 0);
    QCOMPARE(errors.count(), 1);
    QCOMPARE(errors.at(0).at(0).toString(), kManager);
    QVERIFY(w.worker->getDevicesName().isEmpty());
}

// Unknown names are ignored, a device is opened once, and a device that cannot be
// opened says so without readyToScan.
void TestScanWorker::openingRules()
{
    FakeDevice broken = device("b:1", "Broken", "One");
    broken.openStatus = ScanStatus::IoError;
    Worker w({device("a:1", "Acme", "One"), broken});
    w.worker->initWiaManager();
    // Attached after initWiaManager, so the counts below cover only opening and scanning.
    QSignalSpy ready(w.worker.get(), &WiaScan::readyToScan);
    QSignalSpy errors(w.worker.get(), &WiaScan::error);
    QSignalSpy started(w.worker.get(), &WiaScan::started);

    w.worker->initScanner(QStringLiteral("Nobody"));
    w.worker->startScanning(QString(), QStringLiteral("Flatbed"), ScannerConfig());
    // Counts cannot be negative, so a sum of 0 means that none of the three signals came.
    QCOMPARE(ready.count() + errors.count() + started.count(), 0);

    w.worker->initScanner(QStringLiteral("Acme One"));
    // The second call for an open device still announces readyToScan, which a caller may be
    // waiting for, but the backend must not see a second open.
    w.worker->initScanner(QStringLiteral("Acme One"));
    QCOMPARE(ready.count(), 2);
    QCOMPARE(w.state->opened(), QStringList{"a:1"});

    w.worker->initScanner(QStringLiteral("Broken One"));
    QCOMPARE(ready.count(), 2);
    QCOMPARE(errors.count(), 1);
    QCOMPARE(errors.at(0).at(0).toString(), kConnect);
    // Not opened: a scan on it cannot start.
    w.worker->startScanning(QStringLiteral("Broken One"), QStringLiteral("Flatbed"), ScannerConfig());
    QCOMPARE(errors.count(), 2);
    QCOMPARE(started.count(), 0);
}

// Covers both directions of the source mapping: device texts to the names offered to the user, and
// the requested name back to the device text.
void TestScanWorker::sources_data()
{
    QTest::addColumn<bool>("hasSourceOption");
    QTest::addColumn<QStringList>("choices");
    QTest::addColumn<QStringList>("sources");
    QTest::addColumn<QString>("requested");
    QTest::addColumn<QString>("setSource"); // the device text set, empty when the scan fails

    const QStringList plain{"Flatbed", "Automatic Document Feeder"};
    QTest::newRow("flatbed and feeder") << true << plain << QStringList{"Flatbed", "Feeder"} << "Flatbed"
                                        << "Flatbed";
    QTest::newRow("feeder by name") << true << plain << QStringList{"Flatbed", "Feeder"} << "Feeder"
                                    << "Automatic Document Feeder";
    QTest::newRow("unknown source takes the feeder")
        << true << plain << QStringList{"Flatbed", "Feeder"} << "Glass" << "Automatic Document Feeder";
    QTest::newRow("unknown source on a flatbed") << true << QStringList{"Flatbed"} << QStringList{"Flatbed"} << ""
                                                 << "Flatbed";
    // "ADF Duplex" is not offered as a source of its own. It is reached through the both-sides
    // setting, as settings_data() shows.
    const QStringList sides{"ADF Front", "ADF Back", "ADF Duplex"};
    QTest::newRow("front and back") << true << sides << QStringList{"Feeder front", "Feeder back"} << "Feeder back"
                                    << "ADF Back";
    // The fallback for unknown names needs a plain feeder or a flatbed. With only front and back
    // there is nothing to fall back to, so the scan is refused instead of picking a side.
    QTest::newRow("plain feeder missing") << true << sides << QStringList{"Feeder front", "Feeder back"} << "Feeder"
                                          << "";
    // An empty setSource has a second meaning here: without a source option the device counts as a
    // flatbed, and the scan succeeds with no source being set.
    QTest::newRow("no source option") << false << QStringList{} << QStringList{"Flatbed"} << "Flatbed" << "";
    // Opening still succeeds and readyToScan still comes for a device with no usable source. The
    // failure shows only when a scan is requested.
    QTest::newRow("nothing we scan from") << true << QStringList{"Transparency Unit"} << QStringList{} << "Flatbed"
                                          << "";
    QTest::newRow("empty list") << true << QStringList{} << QStringList{} << "" << "";
}

void TestScanWorker::sources()
{
    QFETCH(bool, hasSourceOption);
    QFETCH(QStringList, choices);
    QFETCH(QStringList, sources);
    QFETCH(QString, requested);
    QFETCH(QString, setSource);

    FakeDevice scanner = device("a:1", "Acme", "One");
    scanner.hasSourceOption = hasSourceOption;
    scanner.sources = choices;
    // One small page is enough, since the test asks only whether a scan got through. On the feeder
    // the scan ends normally after it, so loaded comes once for either source.
    scanner.pages = {FakePage::filled(8, 4, ScanFrame::Gray, 0x80)};
    Worker w({scanner});
    w.worker->initWiaManager();
    QSignalSpy ready(w.worker.get(), &WiaScan::readyToScan);
    w.worker->initScanner(QStringLiteral("Acme One"));
    QCOMPARE(ready.count(), 1);
    QCOMPARE(w.worker->getDeviceSourceNames(QStringLiteral("Acme One")), sources);
    QVERIFY(w.worker->getDeviceSourceNames(QStringLiteral("Nobody")).isEmpty());

    QSignalSpy errors(w.worker.get(), &WiaScan::error);
    QSignalSpy loaded(w.worker.get(), &WiaScan::loaded);
    w.worker->startScanning(QStringLiteral("Acme One"), requested, ScannerConfig());
    const QStringList settings = w.state->settings();
    const bool scanned = loaded.count() == 1;
    // Failure is expected only when the device has a source option but no text fits. The refusal
    // must come before any option is set, so the record has to be empty.
    if (setSource.isEmpty() && hasSourceOption) {
        QVERIFY(!scanned);
        QCOMPARE(errors.count(), 1);
        QCOMPARE(errors.at(0).at(0).toString(), kConnect);
        QVERIFY(settings.isEmpty());
    } else {
        // The check for an empty spy keeps errors.at(0) from reading past the end when there is no
        // error to report.
        QVERIFY2(scanned, qPrintable(errors.isEmpty() ? QString() : errors.at(0).at(0).toString()));
        // The source must be the first option set, ahead of duplex, mode, resolution and the scan
        // area.
        if (hasSourceOption)
            QCOMPARE(settings.first(), QStringLiteral("source=") + setSource);
        else
            QVERIFY(!settings.join(';').contains(QLatin1String("source=")));
    }
}

// The numbers are list positions, not values: resolution 0 is 300 dpi and 1 is 150; color 0 is
// grey, 1 line art and 2 colour; format 0 is Letter and 1 is A4. The expected text fixes the order
// of the options as well as their values.
void TestScanWorker::settings_data()
{
    QTest::addColumn<int>("resolution");
    QTest::addColumn<int>("color");
    QTest::addColumn<int>("format");
    QTest::addColumn<bool>("bothSides");
    QTest::addColumn<QString>("source");
    QTest::addColumn<QStringList>("deviceSources");
    QTest::addColumn<bool>("duplexOption");
    QTest::addColumn<QString>("expected"); // the options set, or the message

    const QStringList plain{"Flatbed", "ADF"};
    const QStringList withDuplex{"Flatbed", "ADF", "ADF Duplex"};
    // The area is in millimetres, from inches: Letter is 8.5 x 11 in, and 8.5 * 25.4 = 215.90, 11
    // * 25.4 = 279.40.
    QTest::newRow("defaults") << 1 << 1 << 0 << false << "Flatbed" << plain << false
                              << "source=Flatbed;mode=Lineart;resolution=150;tl-x=0.00;tl-y=0.00;br-x=215.90;br-y=279.40";
    // A4 is taken as 8.3 x 11.7 in, which gives 210.82 x 297.18 mm and not the nominal 210 x 297.
    QTest::newRow("300 dpi grey A4") << 0 << 0 << 1 << false << "Feeder" << plain << false
                                     << "source=ADF;mode=Gray;resolution=300;tl-x=0.00;tl-y=0.00;br-x=210.82;br-y=297.18";
    QTest::newRow("colour") << 1 << 2 << 0 << false << "Feeder" << plain << false
                            << "source=ADF;mode=Color;resolution=150;tl-x=0.00;tl-y=0.00;br-x=215.90;br-y=279.40";
    // Values outside the lists map as the scanner's own: colour, 300 dpi, A4.
    QTest::newRow("values out of range") << 9 << 9 << 9 << false << "Flatbed" << plain << false
                                         << "source=Flatbed;mode=Color;resolution=300;tl-x=0.00;tl-y=0.00;br-x=210.82;br-y=297.18";
    // When the device lists a duplex source, that source replaces the plain feeder and no separate
    // duplex option is written.
    QTest::newRow("duplex source") << 1 << 1 << 0 << true << "Feeder" << withDuplex << false
                                   << "source=ADF Duplex;mode=Lineart;resolution=150;tl-x=0.00;tl-y=0.00;br-x=215.90;br-y=279.40";
    // Without a duplex source the option does the job. It is written straight after the source.
    QTest::newRow("duplex option") << 1 << 1 << 0 << true << "Feeder" << plain << true
                                   << "source=ADF;duplex=true;mode=Lineart;resolution=150;tl-x=0.00;tl-y=0.00;br-x=215.90;br-y=279.40";
    // The option is written even for one side, so the result does not depend on the value the
    // device currently holds.
    QTest::newRow("one side turns duplex off") << 1 << 1 << 0 << false << "Feeder" << plain << true
                                               << "source=ADF;duplex=false;mode=Lineart;resolution=150;tl-x=0.00;tl-y=0.00;br-x=215.90;br-y=279.40";
    // A flatbed has one side, so the request is dropped silently and the scan goes ahead.
    QTest::newRow("both sides on the flatbed is one side") << 1 << 1 << 0 << true << "Flatbed" << withDuplex << false
                                                           << "source=Flatbed;mode=Lineart;resolution=150;tl-x=0.00;tl-y=0.00;br-x=215.90;br-y=279.40";
    // A feeder side chosen by name wins over the both-sides request, although a duplex source is
    // available.
    QTest::newRow("both sides on a front feeder") << 1 << 1 << 0 << true << "Feeder front"
                                                  << QStringList{"ADF Front", "ADF Back", "ADF Duplex"} << false
                                                  << "source=ADF Front;mode=Lineart;resolution=150;tl-x=0.00;tl-y=0.00;br-x=215.90;br-y=279.40";
    // On the plain feeder the request cannot be dropped the way it is for the flatbed: with
    // neither a duplex source nor the option, the scan is refused.
    QTest::newRow("no duplex at all") << 1 << 1 << 0 << true << "Feeder" << plain << false << kSettings;
}

void TestScanWorker::settings()
{
    QFETCH(int, resolution);
    QFETCH(int, color);
    QFETCH(int, format);
    QFETCH(bool, bothSides);
    QFETCH(QString, source);
    QFETCH(QStringList, deviceSources);
    QFETCH(bool, duplexOption);
    QFETCH(QString, expected);

    FakeDevice scanner = device("a:1", "Acme", "One");
    scanner.sources = deviceSources;
    scanner.hasDuplexOption = duplexOption;
    scanner.pages = {FakePage::filled(8, 4, ScanFrame::Gray, 0x80)};
    Worker w({scanner});
    w.worker->initWiaManager();
    w.worker->initScanner(QStringLiteral("Acme One"));
    QSignalSpy errors(w.worker.get(), &WiaScan::error);
    QSignalSpy started(w.worker.get(), &WiaScan::started);
    QSignalSpy finished(w.worker.get(), &WiaScan::finished);

    ScannerConfig config;
    config.resolution = resolution;
    config.color = color;
    config.outputFormat = format;
    config.scanBothSides = bothSides;
    w.worker->startScanning(QStringLiteral("Acme One"), source, config);

    // An '=' tells the two kinds of expected text apart: option lists contain it, and the message
    // for refused settings must not.
    if (expected.contains(QLatin1Char('='))) {
        QCOMPARE(errors.count(), 0);
        QCOMPARE(w.state->settings().join(QLatin1Char(';')), expected);
        QCOMPARE(started.count(), 1);
        QCOMPARE(finished.count(), 1);
    } else {
        // Settings refused: no scan starts, so no finished either.
        QCOMPARE(errors.count(), 1);
        QCOMPARE(errors.at(0).at(0).toString(), expected);
        QCOMPARE(started.count(), 0);
        QCOMPARE(finished.count(), 0);
    }
}

// Three sheets in the feeder: three BMP pages in order, progress per page, one
// started and one finished around them.
void TestScanWorker::feederScan()
{
    FakeDevice scanner = device("a:1", "Acme", "One");
    // A different shade per sheet lets the test recognise each page, so a swapped or repeated page
    // fails the comparison below.
    for (uchar shade : {0x20, 0x80, 0xe0})
        scanner.pages.append(FakePage::filled(300, 400, ScanFrame::Gray, shade));
    Worker w({scanner});
    w.worker->initWiaManager();
    w.worker->initScanner(QStringLiteral("Acme One"));

    // Separate spies count signals but cannot show how different signals interleave, so three
    // handlers append to one shared list.
    QList<QString> order;
    connect(w.worker.get(), &WiaScan::started, this, [&] { order.append(QStringLiteral("started")); });
    connect(w.worker.get(), &WiaScan::loaded, this, [&] { order.append(QStringLiteral("page")); });
    connect(w.worker.get(), &WiaScan::finished, this, [&] { order.append(QStringLiteral("finished")); });
    QSignalSpy loaded(w.worker.get(), &WiaScan::loaded);
    QSignalSpy progress(w.worker.get(), &WiaScan::progress);
    QSignalSpy errors(w.worker.get(), &WiaScan::error);
    w.worker->startScanning(QStringLiteral("Acme One"), QStringLiteral("Feeder"), ScannerConfig());

    QCOMPARE(errors.count(), 0);
    QCOMPARE(order, (QStringList{"started", "page", "page", "page", "finished"}));
    const QList<int> shades{0x20, 0x80, 0xe0};
    for (int i = 0; i < 3; ++i) {
        const QByteArray bytes = loaded.at(i).at(0).toByteArray();
        QVERIFY(bytes.startsWith("BM"));
        const QImage image = decode(bytes);
        // The size comes from the frame the device reports, not from the paper size in the
        // configuration.
        QCOMPARE(image.size(), QSize(300, 400));
        QCOMPARE(qGray(image.pixel(150, 200)), shades.at(i));
    }
    // Each page counts up to 100 of its own.
    QList<uint> values;
    for (const auto &args : progress)
        values.append(args.at(0).toUInt());
    // Exactly three values of 100 for three pages means that each page reports its end once.
    QCOMPARE(std::count(values.cbegin(), values.cend(), 100u), 3);
    // Checks the order within the first page only, since the count starts again for the next one.
    // A missing 100 would make indexOf return -1, but the comparison above has then already ended
    // the test.
    QVERIFY(std::is_sorted(values.cbegin(), values.cbegin() + values.indexOf(100u)));
}

void TestScanWorker::pageFormats_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<int>("depth");
    QTest::addColumn<QByteArray>("line"); // one line of two pixels as the device sends it
    QTest::addColumn<int>("bytesPerLine");
    QTest::addColumn<QRgb>("first");
    QTest::addColumn<QRgb>("second");

    // 0x80 is 1000 0000 in binary. The leftmost pixel is the highest bit, so the first pixel is
    // set and black, and the second is clear and white.
    QTest::newRow("line art: a set bit is black") << int(ScanFrame::Gray) << 1 << QByteArray("\x80", 1) << 1
                                                  << qRgb(0, 0, 0) << qRgb(255, 255, 255);
    // Two pixels need two bytes but the line has four. The last two are padding, which must be
    // skipped and not read as pixels.
    QTest::newRow("grey 8") << int(ScanFrame::Gray) << 8 << QByteArray("\x10\xf0\x00\x00", 4) << 4
                            << qRgb(0x10, 0x10, 0x10) << qRgb(0xf0, 0xf0, 0xf0);
    // Samples are in the byte order of the machine, hence the cast from quint16. Only the high
    // byte survives: 0x1234 becomes 0x12 and 0xabcd becomes 0xab.
    quint16 grey16[2] = {0x1234, 0xabcd};
    QTest::newRow("grey 16") << int(ScanFrame::Gray) << 16 << QByteArray(reinterpret_cast<const char *>(grey16), 4) << 4
                             << qRgb(0x12, 0x12, 0x12) << qRgb(0xab, 0xab, 0xab);
    // The length is given because the bytes contain zeros, where a plain string would end. Red
    // then blue catches swapped channels: the device sends RGB, while BMP stores BGR.
    QTest::newRow("colour 8") << int(ScanFrame::Rgb) << 8 << QByteArray("\xff\x00\x00\x00\x00\xff", 6) << 6
                              << qRgb(255, 0, 0) << qRgb(0, 0, 255);
    // Three samples per pixel: 0x0000, 0xff00, 0x0000 gives (0, 255, 0), and three times 0x8000
    // gives 0x80, which is 128, in each channel.
    quint16 rgb16[6] = {0x0000, 0xff00, 0x0000, 0x8000, 0x8000, 0x8000};
    QTest::newRow("colour 16") << int(ScanFrame::Rgb) << 16 << QByteArray(reinterpret_cast<const char *>(rgb16), 12)
                               << 12 << qRgb(0, 255, 0) << qRgb(128, 128, 128);
}

void TestScanWorker::pageFormats()
{
    QFETCH(int, format);
    QFETCH(int, depth);
    QFETCH(QByteArray, line);
    QFETCH(int, bytesPerLine);
    QFETCH(QRgb, first);
    QFETCH(QRgb, second);

    FakePage page;
    page.frame.format = ScanFrame::Format(format);
    page.frame.depth = depth;
    page.frame.pixelsPerLine = 2;
    page.frame.bytesPerLine = bytesPerLine;
    page.frame.lines = 3;
    page.bytes = line.repeated(3);
    FakeDevice scanner = device("a:1", "Acme", "One");
    scanner.pages = {page};
    Worker w({scanner});
    w.worker->initWiaManager();
    w.worker->initScanner(QStringLiteral("Acme One"));
    QSignalSpy loaded(w.worker.get(), &WiaScan::loaded);
    w.worker->startScanning(QStringLiteral("Acme One"), QStringLiteral("Flatbed"), ScannerConfig());
    QCOMPARE(loaded.count(), 1);
    const QImage image = decode(loaded.at(0).at(0).toByteArray());
    QCOMPARE(image.size(), QSize(2, 3));
    // Row 2 is the last of the three lines. Both pixel() and qRgb() give opaque colours here, so
    // the whole values can be compared.
    QCOMPARE(image.pixel(0, 2), first);
    QCOMPARE(image.pixel(1, 2), second);
}

void TestScanWorker::statuses_data()
{
    QTest::addColumn<QList<FakePage>>("pages");
    QTest::addColumn<QString>("message"); // empty: none
    QTest::addColumn<int>("delivered");

    const FakePage good = FakePage::filled(16, 8, ScanFrame::Gray, 0x40);
    // Copies the good page and changes the copy, so each row states only what differs and the good
    // page stays usable in the other rows.
    auto with = [&](auto change) {
        FakePage page = good;
        change(page);
        return page;
    };
    // Running out of paper is an error only when no page came at all. In the next row the same end
    // of stack after two pages is a normal finish without a message.
    QTest::newRow("empty feeder") << QList<FakePage>{} << kNoPaper << 0;
    QTest::newRow("stack ends after two") << QList<FakePage>{good, good} << QString() << 2;
    QTest::newRow("busy") << QList<FakePage>{with([](FakePage &p) { p.startStatus = ScanStatus::DeviceBusy; })} << kBusy
                          << 0;
    // A failure on a later sheet does not take back earlier ones: one page is delivered and one
    // error reported.
    QTest::newRow("jammed after a page")
        << QList<FakePage>{good, with([](FakePage &p) { p.startStatus = ScanStatus::Jammed; })} << kConnect << 1;
    QTest::newRow("cannot transfer")
        << QList<FakePage>{with([](FakePage &p) { p.startStatus = ScanStatus::Unsupported; })} << kConnect << 0;
    QTest::newRow("i/o error while reading")
        << QList<FakePage>{with([](FakePage &p) {
               p.bytes.truncate(40);
               p.readStatus = ScanStatus::IoError;
           })}
        << kConnect << 0;
    // The device vanished mid-page: the earlier page stays, the cut one is reported.
    QTest::newRow("page cut short")
        << QList<FakePage>{good, with([](FakePage &p) { p.bytes.truncate(p.bytes.size() / 2); })} << kConnect << 1;
    QTest::newRow("page of no lines") << QList<FakePage>{with([](FakePage &p) {
        p.frame.lines = 0;
        p.bytes.clear();
    })} << kConnect << 0;
    // The worker must give up by itself on a device that sends neither data nor an error,
    // otherwise startScanning would not return.
    QTest::newRow("device stops answering") << QList<FakePage>{with([](FakePage &p) { p.stall = true; })} << kConnect
                                            << 0;
    // Only formats that bring the whole picture in one frame are taken. This page announces that
    // more frames follow, and it is refused.
    QTest::newRow("frames one colour at a time") << QList<FakePage>{with([](FakePage &p) {
        p.frame.format = ScanFrame::Other;
        p.frame.lastFrame = false;
    })} << kConnect << 0;
    // Taller than any page we take: refused before any memory is taken for it.
    QTest::newRow("page too large") << QList<FakePage>{with([](FakePage &p) {
        // 30000 bytes * 100000 lines is 3,000,000,000 bytes, more than a signed 32-bit integer can
        // hold, so size arithmetic in the worker has to be wider than int.
        p.frame.pixelsPerLine = 10000;
        p.frame.bytesPerLine = 30000;
        p.frame.format = ScanFrame::Rgb;
        p.frame.lines = 100000;
    })} << kSettings << 0;
    QTest::newRow("600 dpi colour page of 100 MB") << QList<FakePage>{with([](FakePage &p) {
        // Letter at 600 dpi: 8.5 * 600 = 5100 pixels by 11 * 600 = 6600 lines. At 3 bytes per
        // pixel that makes 100,980,000 bytes, which is over the limit.
        p.frame.pixelsPerLine = 5100;
        p.frame.bytesPerLine = 5100 * 3;
        p.frame.format = ScanFrame::Rgb;
        p.frame.lines = 6600;
    })} << kSettings << 0;
    // A height of -1 means that the device does not know it in advance. The page must be accepted
    // and its height taken from the data that arrives.
    QTest::newRow("unknown height") << QList<FakePage>{with([](FakePage &p) { p.frame.lines = -1; })} << QString() << 1;
    QTest::newRow("more bytes than announced") << QList<FakePage>{with([](FakePage &p) {
        // Adds twice the original data, so three times the announced amount arrives. The page is
        // rejected as a whole, not trimmed to its announced size.
        p.bytes.append(QByteArray(p.bytes.size() * 2, 'x'));
    })} << kConnect << 0;
}

void TestScanWorker::statuses()
{
    QFETCH(QList<FakePage>, pages);
    QFETCH(QString, message);
    QFETCH(int, delivered);

    FakeDevice scanner = device("a:1", "Acme", "One");
    scanner.pages = pages;
    Worker w({scanner});
    w.worker->initWiaManager();
    w.worker->initScanner(QStringLiteral("Acme One"));
    QSignalSpy errors(w.worker.get(), &WiaScan::error);
    QSignalSpy loaded(w.worker.get(), &WiaScan::loaded);
    QSignalSpy finished(w.worker.get(), &WiaScan::finished);
    w.worker->startScanning(QStringLiteral("Acme One"), QStringLiteral("Feeder"), ScannerConfig());

    QCOMPARE(loaded.count(), delivered);
    QCOMPARE(errors.count(), message.isEmpty() ? 0 : 1);
    if (!message.isEmpty())
        QCOMPARE(errors.at(0).at(0).toString(), message);
    // Every scan that started ends, so the page gets its Scan button back.
    QCOMPARE(finished.count(), 1);

    // The worker serves the next request after a failure.
    QSignalSpy ready(w.worker.get(), &WiaScan::readyToScan);
    w.worker->initScanner(QStringLiteral("Acme One"));
    QCOMPARE(ready.count(), 1);
}

// Expected sizes are paper inches times dpi. Letter at 150 is 8.5 * 150 = 1275 by 11 * 150 = 1650,
// and A4 at 300 is 8.3 * 300 = 2490 by 11.7 * 300 = 3510.
void TestScanWorker::testDevice_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<int>("resolution");
    QTest::addColumn<int>("color");
    QTest::addColumn<int>("format");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("pages");
    QTest::addColumn<QString>("message");

    QTest::newRow("flatbed, colour Letter at 150") << "Flatbed" << 1 << 2 << 0 << QSize(1275, 1650) << 1 << QString();
    QTest::newRow("flatbed, grey A4 at 300") << "Flatbed" << 0 << 0 << 1 << QSize(2490, 3510) << 1 << QString();
    // The test device empties its feeder after ten sheets.
    QTest::newRow("feeder, grey Letter at 300") << "Feeder" << 0 << 0 << 0 << QSize(2550, 3300) << 10 << QString();
    QTest::newRow("feeder, colour A4 at 150") << "Feeder" << 1 << 2 << 1 << QSize(1245, 1755) << 10 << QString();
    // It has no line-art mode.
    QTest::newRow("black and white") << "Flatbed" << 1 << 1 << 0 << QSize() << 0 << kSettings;
}

// SANE's own "test" device, through the configuration folder of these tests.
void TestScanWorker::testDevice()
{
    // The skip comes before any worker is created, so a build without the library reports these
    // rows as skipped and not as failed.
    if (!SystemInfo().scannerAvailable())
        QSKIP("This build has no scanner backend (SANE was not found)");
    QFETCH(QString, source);
    QFETCH(int, resolution);
    QFETCH(int, color);
    QFETCH(int, format);
    QFETCH(QSize, size);
    QFETCH(int, pages);
    QFETCH(QString, message);

    WiaScan worker;
    // This spy stays attached to the end, so the later checks on it also cover errors from opening
    // the device and from scanning.
    QSignalSpy errors(&worker, &WiaScan::error);
    worker.initWiaManager();
    QVERIFY2(errors.isEmpty(), qPrintable(errors.isEmpty() ? QString() : errors.at(0).at(0).toString()));
    QCOMPARE(worker.getDevicesName(), QStringList{"Noname frontend-tester"});
    QSignalSpy ready(&worker, &WiaScan::readyToScan);
    worker.initScanner(QStringLiteral("Noname frontend-tester"));
    QCOMPARE(ready.count(), 1);
    QCOMPARE(worker.getDeviceSourceNames(QStringLiteral("Noname frontend-tester")), (QStringList{"Flatbed", "Feeder"}));

    ScannerConfig config;
    config.resolution = resolution;
    config.color = color;
    config.outputFormat = format;
    QList<QSize> sizes;
    // A QVERIFY that fails in here leaves only the handler, not the test. The page then adds no
    // size, so the last comparison fails as well.
    connect(&worker, &WiaScan::loaded, this, [&](const QByteArray &bmp) {
        QVERIFY(bmp.startsWith("BM"));
        sizes.append(decode(bmp).size());
    });
    QSignalSpy finished(&worker, &WiaScan::finished);
    worker.startScanning(QStringLiteral("Noname frontend-tester"), source, config);
    // A refused scan delivers nothing, so the row ends here, before the checks that expect pages.
    if (!message.isEmpty()) {
        QCOMPARE(errors.count(), 1);
        QCOMPARE(errors.at(0).at(0).toString(), message);
        return;
    }
    QVERIFY2(errors.isEmpty(), qPrintable(errors.isEmpty() ? QString() : errors.at(0).at(0).toString()));
    QCOMPARE(finished.count(), 1);
    // Compares with a list of the same size repeated once per page, which checks the number of
    // pages and the size of each in one step.
    QCOMPARE(sizes, QList<QSize>(pages, size));
}

// Starts a QCoreApplication, so no display is needed; QImage works without one. The .moc include
// after it is required because a class with Q_OBJECT is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestScanWorker)
#include "tst_scanworker.moc"
